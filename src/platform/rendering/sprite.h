#pragma once
#include <memory>

#include "platform/core/math.h"

namespace engine {

class Texture;

// A picture to draw: a texture (or a part of it, in pixels from the bottom-left)
// with an optional nine-slice border, in pixels, for panels that stretch
// without distorting their corners.
struct Sprite {
  std::shared_ptr<const Texture> texture;
  Rect pixelRect;  // empty: the whole texture
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
  float pixelsPerUnit = 100;

  bool sliced() const { return borderLeft + borderBottom + borderRight + borderTop > 0; }
};

}  // namespace engine
