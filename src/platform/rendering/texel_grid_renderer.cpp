/*
 * Stretches one texture over a local rectangle while a local unit covers few enough screen pixels.
 * Draw projects the corners through the transform and the camera, then chooses a plain rectangle
 * copy or two triangles.
 */
#include "platform/rendering/texel_grid_renderer.h"

#include "platform/images/texture.h"
#include "platform/rendering/camera.h"
#include "platform/rendering/draw_context.h"
#include "platform/scene/transform.h"

namespace engine {

Rect TexelGridRenderer::WorldBounds() const {
  const Transform& t = transform();
  const Rect& a = area;
  return BoundsBuilder::Of(std::initializer_list<Vec2>{t.TransformPoint({a.x, a.y}), t.TransformPoint({a.xMax(), a.y}),
                                                       t.TransformPoint({a.x, a.yMax()}),
                                                       t.TransformPoint({a.xMax(), a.yMax()})});
}

void TexelGridRenderer::Draw(DrawContext& context, const Camera& camera) {
  if (!texture || texture->empty() || area.width <= 0 || area.height <= 0) return;
  // The measured scale is a length, never below 0, so a threshold of 0 always returns here.
  if (PixelsPerLocalUnit(transform(), camera) >= drawnBelowPixelsPerUnit) return;
  const Transform& t = transform();
  auto screen = [&](float x, float y) { return camera.WorldToScreenPoint(t.TransformPoint({x, y})); };
  const Vec2 low = screen(area.x, area.y), high = screen(area.xMax(), area.yMax());
  const Vec2 across = screen(area.xMax(), area.y);
  // The comparison is exact: the slightest tilt of the bottom edge takes the triangles below.
  if (across.y == low.y && across.x != low.x) {
    // Upright: one image copy, which a software renderer does far faster than triangles.
    context.DrawTexturedRect(texture.get(), {low.x, low.y, high.x - low.x, high.y - low.y}, tint);
    return;
  }
  // Order here is bottom-left, top-left, top-right, bottom-right; the triangles share the diagonal
  // between corners 1 and 3.
  const DrawVertex corners[4] = {
      {low, tint, {0, 1}}, {screen(area.x, area.yMax()), tint, {0, 0}}, {high, tint, {1, 0}}, {across, tint, {1, 1}}};
  static constexpr int kQuad[6] = {0, 3, 1, 3, 2, 1};
  context.DrawTriangles(texture.get(), corners, kQuad);
}

}  // namespace engine
