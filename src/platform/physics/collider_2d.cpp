/*
 * Registers colliders with the physics world while they are enabled and implements the shape tests
 * for boxes and circles. The base HitTest and CollectTouching are built on the virtual tests, so a
 * shape that stands for a single object need not override them.
 */
#include "platform/physics/collider_2d.h"

#include <algorithm>

#include "platform/loop/engine.h"
#include "platform/physics/physics_2d.h"
#include "platform/scene/game_object.h"

namespace engine {

void Collider2D::OnEnable() { Engine::Get().physics().Add(this); }
void Collider2D::OnDisable() { Engine::Get().physics().Remove(this); }

GameObject* Collider2D::HitTest(Vec2 world) const { return OverlapPoint(world) ? gameObject() : nullptr; }

void Collider2D::CollectTouching(const Collider2D& area, std::vector<GameObject*>& out) const {
  if (area.OverlapsRect(WorldBounds())) out.push_back(gameObject());
}

Rect BoxCollider2D::WorldBounds() const {
  const Vec2 h = size / 2;
  const Vec2 corners[4] = {{-h.x, -h.y}, {-h.x, h.y}, {h.x, h.y}, {h.x, -h.y}};
  BoundsBuilder bounds;
  // Each corner is transformed on its own, so the bounds also enclose a rotated box.
  for (Vec2 c : corners) bounds.Add(transform().TransformPoint(c + offset));
  return bounds.rect();
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
  // Tested in local space, where the box is axis-aligned. Edges count as inside: size (2, 1)
  // includes local (1, 0.5).
  const Vec2 local = transform().InverseTransformPoint(world) - offset;
  return std::abs(local.x) <= size.x / 2 && std::abs(local.y) <= size.y / 2;
}

Vec2 CircleCollider2D::WorldCentre() const { return transform().TransformPoint(offset); }

float CircleCollider2D::WorldRadius() const {
  const Vec2 s = transform().lossyScale();
  // A circle stays a circle under uneven scale by taking the larger axis: radius 0.5 at scale (2,
  // -3) gives 1.5.
  return radius * std::max(std::abs(s.x), std::abs(s.y));
}

Rect CircleCollider2D::WorldBounds() const {
  const Vec2 c = WorldCentre();
  const float r = WorldRadius();
  return {c.x - r, c.y - r, 2 * r, 2 * r};
}

bool CircleCollider2D::OverlapPoint(Vec2 world) const { return Vec2::Distance(world, WorldCentre()) <= WorldRadius(); }

bool CircleCollider2D::OverlapsRect(const Rect& rect) const {
  const Vec2 c = WorldCentre();
  // A centre inside the rectangle is its own nearest point, at distance 0.
  const Vec2 nearest{std::clamp(c.x, rect.x, rect.xMax()), std::clamp(c.y, rect.y, rect.yMax())};
  return Vec2::Distance(c, nearest) <= WorldRadius();
}

}  // namespace engine
