#pragma once
#include <string>

#include "platform/scene/component.h"

namespace engine {
class Text;
}

// The top bar's title: the open picture's title, or its name shown as words.
class PictureTitle : public engine::Component {
 public:
  engine::Text* text = nullptr;

  // The picture's title; without one "red_fox" reads "Red fox".
  static std::string Readable(const std::string& name);

 protected:
  void OnEnable() override;
};
