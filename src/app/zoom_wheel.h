#pragma once
#include "platform/scene/component.h"

namespace engine {
class Slider;
}

// On a desktop the mouse wheel moves the zoom slider, one tenth a step.
class ZoomWheel : public engine::Component {
 public:
  static constexpr float kStep = 0.1f;
  engine::Slider* slider = nullptr;

 protected:
  void Update() override;
};
