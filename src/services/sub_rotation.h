#pragma once
#include "platform/scene/component.h"

// A spinning object: one degree (counter-clockwise) about the axis out of
// the screen every frame, so the speed follows the frame rate (60 degrees a second at 60).
class SubRotation : public engine::Component {
 public:
  static constexpr float kDegreesPerFrame = 1;

 protected:
  void Update() override;
};
