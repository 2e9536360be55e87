#pragma once
#include <string>

#include "platform/scene/component.h"

namespace engine {
class Text;
}

// The top bar's title: the open picture's name, shown as words.
class PictureTitle : public engine::Component {
 public:
  engine::Text* text = nullptr;

  // "red_fox" reads "Red fox".
  static std::string Readable(const std::string& name);

 protected:
  void OnEnable() override;
};
