#pragma once
#include <array>

#include "platform/core/math.h"
#include "platform/rendering/sprite.h"
#include "platform/rendering/world_renderable.h"

namespace engine {

// Draws a sprite centred on its object: one world unit is pixelsPerUnit
// sprite pixels, scaled and rotated by the transform, tinted by colour.
// The texture's filter decides between hard pixels and smooth scaling.
class SpriteRenderer : public WorldRenderable {
 public:
  Sprite sprite;
  Color color = Color::White();

  // Size in world units before the transform's scale.
  Vec2 size() const;

  // The sprite's area in its texture's pixels; the whole texture when unset.
  static Rect SourceRect(const Sprite& sprite);
  // Texture coordinates of the sprite's bottom-left, bottom-right, top-right
  // and top-left corners.
  static std::array<Vec2, 4> UvCorners(const Sprite& sprite);

  Rect WorldBounds() const override;
  void Draw(DrawContext& context, const Camera& camera) override;

 private:
  // World corners: bottom-left, bottom-right, top-right, top-left.
  void Corners(Vec2 (&corners)[4]) const;
};

}  // namespace engine
