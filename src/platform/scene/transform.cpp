/*
 * Converts positions, rotations and scales between an object's local space and the world by
 * recursing through the parents. Nothing is cached, so a changed local field shows in the next
 * call, and each call costs time in proportion to the depth.
 */
#include "platform/scene/transform.h"

#include "platform/scene/game_object.h"

namespace engine {
namespace {

Vec2 Rotate(Vec2 v, float degrees) {
  if (degrees == 0) return v;
  const float r = degrees * mathf::kPi / 180.f;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

Vec2 Transform::TransformPoint(Vec2 local) const {
  // Scale, then rotation, then position: with scale 2, rotation 90 and position (5, 0), the point
  // (1, 0) becomes (2, 0), (0, 2) and finally (5, 2).
  Vec2 p = Rotate({local.x * localScale.x, local.y * localScale.y}, localRotation) + localPosition.xy();
  return parent() ? parent()->TransformPoint(p) : p;
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
  Vec2 p = parent() ? parent()->InverseTransformPoint(world) : world;
  // Undoes the steps of TransformPoint in reverse order, outermost parent first.
  p = Rotate(p - localPosition.xy(), -localRotation);
  // A zero scale has no inverse, so that axis answers 0 instead of dividing.
  return {localScale.x == 0 ? 0 : p.x / localScale.x, localScale.y == 0 ? 0 : p.y / localScale.y};
}

Vec3 Transform::position() const {
  // Depths simply add up; parent scale and rotation do not touch them.
  const float depth = localPosition.z + (parent() ? parent()->position().z : 0.f);
  if (!parent()) return localPosition;
  return Vec3(parent()->TransformPoint(localPosition.xy()), depth);
}

void Transform::SetPosition(Vec3 world) {
  if (!parent()) {
    localPosition = world;
    return;
  }
  localPosition = Vec3(parent()->InverseTransformPoint(world.xy()), world.z - parent()->position().z);
}

float Transform::rotation() const { return localRotation + (parent() ? parent()->rotation() : 0.f); }

void Transform::SetRotation(float worldDegrees) {
  localRotation = worldDegrees - (parent() ? parent()->rotation() : 0.f);
}

// Multiplies per axis and ignores rotation: a child turned by 90 degrees under a parent scaled (2,
// 1) still reports (2, 1).
Vec2 Transform::lossyScale() const {
  Vec2 s{localScale.x, localScale.y};
  if (parent()) {
    Vec2 ps = parent()->lossyScale();
    s = {s.x * ps.x, s.y * ps.y};
  }
  return s;
}

}  // namespace engine
