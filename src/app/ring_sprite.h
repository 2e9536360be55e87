#pragma once
#include "platform/rendering/sprite.h"

// A white rounded-rectangle outline as a nine-slice sprite, set in from the
// edge of whatever rect draws it: the palette's selection rings and swatch
// edges, which must line up with the swatch wherever the bar puts it. Sizes
// are canvas units; the sprite is drawn at border scale kBorderScale.
class RingSprite {
 public:
  // Made at twice the canvas size, so rings stay smooth on large screens.
  static constexpr float kBorderScale = 0.5f;

  // `inset` from the rect's edge to the ring's outer edge, `radius` its outer
  // corner radius, `width` its thickness (less than the radius).
  static engine::Sprite Make(float inset, float radius, float width);
};
