#pragma once
#include "platform/scene/component.h"

// A background pattern that scrolls for ever: every frame its tiled image's
// offset is (t × scrollX, t × scrillY), t the game time since the start, so
// with the defaults the pattern moves a tenth of a tile a second each way.
class BackMoveSubs : public engine::Component {
 public:
  float scrollX = 0.1f;
  float scrillY = 0.1f;

 protected:
  void Update() override;
};
