/*
 * Keeps the list of enabled renderables, in the order they were enabled, and measures how large a
 * local unit appears on screen.
 */
#include "platform/rendering/world_renderable.h"

#include <algorithm>
#include <cmath>

#include "platform/rendering/camera.h"
#include "platform/scene/transform.h"

namespace engine {
namespace {
std::vector<WorldRenderable*>& Registry() {
  static std::vector<WorldRenderable*> all;
  return all;
}
}  // namespace

const std::vector<WorldRenderable*>& WorldRenderable::All() { return Registry(); }
void WorldRenderable::OnEnable() { Registry().push_back(this); }
void WorldRenderable::OnDisable() { std::erase(Registry(), this); }

float WorldRenderable::PixelsPerLocalUnit(const Transform& transform, const Camera& camera) {
  // Subtracting the projected origin cancels the position. Only the local x axis is measured, so a
  // different y scale has no effect.
  const Vec2 axis = camera.WorldToScreenPoint(transform.TransformPoint({1, 0})) -
                    camera.WorldToScreenPoint(transform.TransformPoint({0, 0}));
  return std::hypot(axis.x, axis.y);
}

}  // namespace engine
