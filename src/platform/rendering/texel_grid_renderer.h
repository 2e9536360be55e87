#pragma once
#include <memory>

#include "platform/core/math.h"
#include "platform/rendering/world_renderable.h"

namespace engine {

class Texture;

// Draws a texture over a rectangle of its object's local space as one quad,
// each texel a grid cell, sampled nearest: the coarse drawing of a grid of
// tens of thousands of cells, whose cost does not grow with the cells. It
// draws only while a local unit spans fewer screen pixels than
// `drawnBelowPixelsPerUnit`, the size at which a MeshRenderer with the same
// hiddenBelowPixelsPerUnit stops, so one of the two draws at any zoom.
// Keep the texture in step with SetPixel32: the renderer uploads only the
// texels changed since it last drew.
class TexelGridRenderer : public WorldRenderable {
 public:
  std::shared_ptr<const Texture> texture;
  Rect area;                          // local space the whole texture covers
  Color tint{1, 1, 1, 1};             // multiplies every texel
  float drawnBelowPixelsPerUnit = 0;  // 0: never drawn

  Rect WorldBounds() const override;
  void Draw(DrawContext& context, const Camera& camera) override;
};

}  // namespace engine
