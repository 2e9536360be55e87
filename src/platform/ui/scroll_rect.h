#pragma once
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer_event.h"

namespace engine {

class RectTransform;

// A scroll view: dragging (or the wheel) moves `content`, a child of
// `viewport`, inside the viewport. Released content keeps its velocity and
// slows down (inertia); content pulled past an edge stretches with growing
// resistance and springs back (Elastic), stops at the edge (Clamped) or goes
// anywhere (Unrestricted). Units are canvas units, times in unscaled
// seconds. The drag hooks are virtual so a snapping strip can extend them.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;  // this object's rect when null
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds the spring back roughly takes
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  float scrollSensitivity = 60;     // canvas units per wheel step
  Vec2 velocity;                    // canvas units per second

  // Raised with normalizedPosition whenever the content moved.
  UiEvent<Vec2> onValueChanged;

  // 0..1 on each axis: x 0 shows the left end, y 1 shows the top.
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  float horizontalNormalizedPosition() const { return NormalizedOn(0); }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedOn(0, value); }
  float verticalNormalizedPosition() const { return NormalizedOn(1); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedOn(1, value); }

  bool dragging() const { return dragging_; }
  void StopMovement() { velocity = {}; }

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;

 protected:
  void LateUpdate() override;
  void OnDisable() override;

  RectTransform* viewRect() const;
  // Rects in the viewport's space; content smaller than the view is padded
  // to the view's size around its pivot.
  Rect ViewBounds() const;
  Rect ContentBounds() const;
  // How far the content, moved by `delta`, must go back to fit the view.
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentAnchoredPosition(Vec2 position);
  // The resistance of elastic content pulled `overStretch` past an edge.
  static float RubberDelta(float overStretch, float viewSize);

 private:
  float NormalizedOn(int axis) const;
  void SetNormalizedOn(int axis, float value);
  bool OwnsPointer(const PointerEventData& data) const { return dragging_ && data.pointerId == dragPointer_; }

  bool dragging_ = false;
  bool scrolling_ = false;
  int dragPointer_ = 0;
  Vec2 pointerStartLocal_;
  Vec2 contentStartPosition_;
  Vec2 previousPosition_;
  Rect previousContentBounds_, previousViewBounds_;
  bool hasPrevious_ = false;
};

}  // namespace engine
