#pragma once
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace engine {

class GameObject;

// A 2D area that receives world pointer events or, as a trigger, reports the
// objects it touches in the fixed step. Shapes follow their object's
// position and scale.
class Collider2D : public Component {
 public:
  bool isTrigger = false;
  Vec2 offset;

  virtual Rect WorldBounds() const = 0;
  virtual bool OverlapPoint(Vec2 world) const = 0;
  // Used when this collider is a trigger: does its area reach the rectangle?
  virtual bool OverlapsRect(const Rect& rect) const { return WorldBounds().Overlaps(rect); }

  // The object under a world point: this collider's object, or a part of it.
  virtual GameObject* HitTest(Vec2 world) const;
  // The objects this collider stands for that the trigger area touches.
  virtual void CollectTouching(const Collider2D& area, std::vector<GameObject*>& out) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};
  Rect WorldBounds() const override;
  bool OverlapPoint(Vec2 world) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  Rect WorldBounds() const override;
  bool OverlapPoint(Vec2 world) const override;
  bool OverlapsRect(const Rect& rect) const override;

 private:
  Vec2 WorldCentre() const;
  float WorldRadius() const;
};

}  // namespace engine
