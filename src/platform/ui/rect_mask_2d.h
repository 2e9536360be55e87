#pragma once
#include "platform/scene/component.h"

namespace engine {

// Clips everything under its object to its rect, for drawing and for
// pointer hits; a scroll view's viewport has one.
class RectMask2D : public Component {
 protected:
  void Awake() override;
};

}  // namespace engine
