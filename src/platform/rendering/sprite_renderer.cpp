/*
 * Turns a sprite and its object's transform into a textured quad. The sprite's pixel area gives
 * both its world size and its texture coordinates; the transform carries the corners into the
 * world and the camera takes them to the screen. Corners and texture coordinates share one order,
 * bottom-left first, because Draw pairs them by index.
 */
#include "platform/rendering/sprite_renderer.h"

#include <algorithm>

#include "platform/images/texture.h"
#include "platform/rendering/camera.h"
#include "platform/rendering/draw_context.h"
#include "platform/scene/transform.h"

namespace engine {

Rect SpriteRenderer::SourceRect(const Sprite& sprite) {
  if (sprite.pixelRect.width > 0 && sprite.pixelRect.height > 0) return sprite.pixelRect;
  if (!sprite.texture) return {};
  return {0, 0, static_cast<float>(sprite.texture->width()), static_cast<float>(sprite.texture->height())};
}

// Texture v runs from the top row down; the sprite's rectangle from the bottom up.
std::array<Vec2, 4> SpriteRenderer::UvCorners(const Sprite& sprite) {
  // An empty texture would make the divisions below divide by zero.
  if (!sprite.texture || sprite.texture->empty()) return {};
  const Rect source = SourceRect(sprite);
  const float w = static_cast<float>(sprite.texture->width()), h = static_cast<float>(sprite.texture->height());
  const float u0 = source.x / w, u1 = source.xMax() / w;
  // In a texture 64 pixels high, a source at y 16 with height 32 gives vBottom 1 - 16/64 = 0.75
  // and vTop 1 - 48/64 = 0.25.
  const float vBottom = 1 - source.y / h, vTop = 1 - source.yMax() / h;
  return {Vec2{u0, vBottom}, Vec2{u1, vBottom}, Vec2{u1, vTop}, Vec2{u0, vTop}};
}

Vec2 SpriteRenderer::size() const {
  const Rect source = SourceRect(sprite);
  // Zero or less counts as 1, so the division stays finite and the quad is not mirrored.
  const float pixelsPerUnit = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 1.f;
  return {source.width / pixelsPerUnit, source.height / pixelsPerUnit};
}

void SpriteRenderer::Corners(Vec2 (&corners)[4]) const {
  const Vec2 half = size() / 2;
  const Transform& t = transform();
  corners[0] = t.TransformPoint({-half.x, -half.y});
  corners[1] = t.TransformPoint({half.x, -half.y});
  corners[2] = t.TransformPoint({half.x, half.y});
  corners[3] = t.TransformPoint({-half.x, half.y});
}

Rect SpriteRenderer::WorldBounds() const {
  Vec2 corners[4];
  Corners(corners);
  return BoundsBuilder::Of(corners);
}

void SpriteRenderer::Draw(DrawContext& context, const Camera& camera) {
  if (!sprite.texture || sprite.texture->empty()) return;
  Vec2 corners[4];
  Corners(corners);
  const std::array<Vec2, 4> uvs = UvCorners(sprite);
  DrawVertex quad[4];
  for (int i = 0; i < 4; ++i) quad[i] = {camera.WorldToScreenPoint(corners[i]), color, uvs[i]};
  // Two triangles sharing the diagonal from bottom-left to top-right.
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  context.DrawTriangles(sprite.texture.get(), quad, kQuad);
}

}  // namespace engine
