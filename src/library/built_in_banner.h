#pragma once
#include "platform/scene/component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The offline banner's close button: it counts down and can be pressed only
// once the promotion has been on screen for a few seconds.
class BuiltInBanner : public engine::Component {
 public:
  engine::Button* button = nullptr;  // the button that waits
  engine::Text* textCounter = nullptr;
  float time_ = 3.5f;

  static constexpr float kWaitSeconds = 3.5f;

 protected:
  void OnEnable() override;
  void Update() override;
};
