#pragma once
#include <string>

#include "platform/scene/component.h"

namespace engine {
class Text;
}  // namespace engine

// A badge that grows with its text: never narrower than it was built, and
// as wide as the text's one line and a margin, so a count of 1000 or a
// limit of 3600 s stays on one line inside its pill. Sits on the badge.
class FitToText : public engine::Component {
 public:
  static constexpr float kMargin = 28;  // canvas units, both sides together

  engine::Text* text = nullptr;

  // Attaches one to `badge` for `text`, which stops wrapping.
  static FitToText* On(engine::GameObject* badge, engine::Text* text);

 protected:
  void LateUpdate() override;

 private:
  float least_ = -1;
  std::string fitted_;
};
