#pragma once
#include "platform/core/math.h"

namespace engine {

class GameObject;

// Placement of an object relative to its parent: position (z is depth),
// scale, and a rotation about the z axis in degrees.
class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  Vec3 localPosition;
  Vec3 localScale{1, 1, 1};
  float localRotation = 0;  // degrees, counter-clockwise

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const;

  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vec2 lossyScale() const;

  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;

 private:
  GameObject* owner_;
};

}  // namespace engine
