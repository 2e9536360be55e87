#pragma once
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace engine {
class RectTransform;
}

// Lays the creator out for the screen it is on: upright, the slider and the
// create button go under the frame; held sideways, beside it. FitInside then
// shrinks the whole to the view.
class CreatorLayout : public engine::Component {
 public:
  static constexpr engine::Vec2 kTall{1000, 1360};
  static constexpr engine::Vec2 kWide{1860, 880};
  static constexpr float kControlsHeight = 456;

  engine::RectTransform* content = nullptr;
  engine::RectTransform* controls = nullptr;  // the slider, its size and the create button

 protected:
  void LateUpdate() override;

 private:
  int wide_ = -1;  // unknown until the first frame
};
