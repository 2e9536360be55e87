/*
 * Moves a content rect by its anchoredPosition, with CalculateOffset measuring how far it has left
 * the view's edges. ContentBounds converts the content into the viewport's own space, so it
 * compares directly with ViewBounds. Drag and wheel handlers write the position at once;
 * LateUpdate then applies spring and inertia, samples the drag's velocity and raises
 * onValueChanged. The handlers leave dragging_ and scrolling_ for that pass, which clears
 * scrolling_ at its end.
 */
#include "platform/ui/scroll_rect.h"

#include <cmath>

#include "platform/loop/time.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

float& On(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float On(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float MinOn(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float MaxOn(const Rect& r, int axis) { return axis == 0 ? r.xMax() : r.yMax(); }
float SizeOn(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

// A critically damped spring towards `target` (the classic game SmoothDamp).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // A step that passes the target lands on it and loses its speed, so the spring does not swing to
  // the other side.
  if ((target - current > 0) == (output > target)) {
    output = target;
    speed = 0;
  }
  return output;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
  return viewport ? viewport : gameObject()->GetComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() const {
  const RectTransform* view = viewRect();
  return view ? view->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
  const RectTransform* view = viewRect();
  if (!content || !view) return {};
  const UiPlacement viewPlaced = view->placement();
  const Rect c = content->canvasRect();
  const Vec2 sx = viewPlaced.scale;
  const auto toView = [&](Vec2 p) {
    // Undoes UiPlacement::ToCanvas: at scale 2, a point 50 canvas units right of the pivot becomes
    // 25. A zero scale cannot be undone and gives 0.
    const Vec2 d = p - viewPlaced.pivotInCanvas;
    return Vec2{sx.x == 0 ? 0 : d.x / sx.x, sx.y == 0 ? 0 : d.y / sx.y};
  };
  const Vec2 lo = toView({c.x, c.y}), hi = toView({c.xMax(), c.yMax()});
  Rect bounds{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
  const Rect viewBounds = ViewBounds();
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = SizeOn(viewBounds, axis) - SizeOn(bounds, axis);
    if (excess <= 0) continue;
    const float pivot = On(content->pivot, axis);
    if (axis == 0) {
      // The pivot splits the padding and so stays put: content 60 wide in a view of 100 with pivot
      // 0.5 grows by 20 on each side.
      bounds.x -= excess * pivot;
      bounds.width = viewBounds.width;
    } else {
      bounds.y -= excess * pivot;
      bounds.height = viewBounds.height;
    }
  }
  return bounds;
}

// The result is added to the moved position: in a view from 0 to 100, content landing at 10 to 210
// leaves a gap of 10 on the left and gives -10. Gaps up to 0.001 count as none, so rounding does
// not wake the spring.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  const Rect view = ViewBounds();
  const Rect bounds = ContentBounds();
  const bool enabledAxis[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!enabledAxis[axis]) continue;
    const float lo = MinOn(bounds, axis) + On(delta, axis), hi = MaxOn(bounds, axis) + On(delta, axis);
    const float minOffset = MinOn(view, axis) - lo;  // < 0: a gap at the low edge
    const float maxOffset = MaxOn(view, axis) - hi;  // > 0: a gap at the high edge
    // Vertically the top edge wins, horizontally the left one.
    if (axis == 0) {
      if (minOffset < -0.001f)
        On(offset, axis) = minOffset;
      else if (maxOffset > 0.001f)
        On(offset, axis) = maxOffset;
    } else {
      if (maxOffset > 0.001f)
        On(offset, axis) = maxOffset;
      else if (minOffset < -0.001f)
        On(offset, axis) = minOffset;
    }
  }
  return offset;
}

float ScrollRect::RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  // Grows ever more slowly and stays below viewSize: 100 past the edge of a 400 view gives about
  // 48, and 400 past it about 142.
  return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.f : 1.f);
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
  if (!content) return;
  if (!horizontal) position.x = content->anchoredPosition.x;
  if (!vertical) position.y = content->anchoredPosition.y;
  content->anchoredPosition = position;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
  // A press halts gliding content, but a second finger must not wipe the velocity of a drag in
  // progress.
  if (!dragging_) velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (dragging_ || !content || !viewRect()) return;
  dragging_ = true;
  dragPointer_ = data.pointerId;
  pointerStartLocal_ = viewRect()->ScreenToLocalPoint(data.position);
  contentStartPosition_ = content->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!OwnsPointer(data) || !content) return;
  const Vec2 pointerDelta = viewRect()->ScreenToLocalPoint(data.position) - pointerStartLocal_;
  // Working from the start of the drag, not from the last event, keeps the resistance below from
  // being applied to its own result.
  Vec2 position = contentStartPosition_ + pointerDelta;
  const Vec2 offset = CalculateOffset(position - content->anchoredPosition);
  // First back to the edge, then out again by the damped amount: with an offset of -100 in a 400
  // view, the content ends about 48 past the edge.
  position += offset;
  if (movementType == MovementType::Elastic) {
    const Rect view = ViewBounds();
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
  if (OwnsPointer(data)) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
  if (!content) return;
  // Away from the player shows what lies above, or to the left.
  const float steps = data.scrollDelta.y;
  const Vec2 delta = vertical ? Vec2{0, -steps} : Vec2{steps, 0};
  scrolling_ = true;
  Vec2 position = content->anchoredPosition + delta * scrollSensitivity;
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition);
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
  dragging_ = scrolling_ = false;
  velocity = {};
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  const float dt = Time::unscaledDeltaTime();
  if (dt <= 0) return;
  const Vec2 offset = CalculateOffset({});
  if (!dragging_ && (offset != Vec2{} || velocity != Vec2{})) {
    Vec2 position = content->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
      // A reference into velocity, so the spring carries on from the speed the content was
      // released with.
      float& speed = On(velocity, axis);
      if (movementType == MovementType::Elastic && On(offset, axis) != 0) {
        const float smoothTime = scrolling_ ? elasticity * 3 : elasticity;
        On(position, axis) =
            SmoothDamp(On(position, axis), On(position, axis) + On(offset, axis), speed, smoothTime, dt);
        if (std::abs(speed) < 1) speed = 0;
      } else if (inertia) {
        // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135 and 60
        // frames a second, each frame keeps about 0.967 of the speed.
        speed *= std::pow(decelerationRate, dt);
        if (std::abs(speed) < 1) speed = 0;
        On(position, axis) += speed * dt;
      } else {
        speed = 0;
      }
    }
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition);
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && hasPrevious_) {
    const Vec2 moved = (content->anchoredPosition - previousPosition_) / dt;
    // Blends towards the newest speed so one jerky frame does not decide the fling: a dt of 0.02
    // goes 20% of the way, 0.1 or more all the way.
    velocity = velocity + (moved - velocity) * std::min(1.f, dt * 10);
  }
  const Rect viewBounds = ViewBounds(), contentBounds = ContentBounds();
  if (!hasPrevious_ || content->anchoredPosition != previousPosition_ || viewBounds != previousViewBounds_ ||
      contentBounds != previousContentBounds_) {
    // The first pass only records a baseline. Size changes count too, as they shift the normalized
    // position.
    if (hasPrevious_) onValueChanged.Invoke(normalizedPosition());
    previousPosition_ = content->anchoredPosition;
    previousViewBounds_ = viewBounds;
    previousContentBounds_ = contentBounds;
    hasPrevious_ = true;
  }
  scrolling_ = false;
}

float ScrollRect::NormalizedOn(int axis) const {
  const Rect view = ViewBounds(), bounds = ContentBounds();
  const float hidden = SizeOn(bounds, axis) - SizeOn(view, axis);
  if (hidden <= 0.001f) return MinOn(view, axis) > MinOn(bounds, axis) + 0.001f ? 1.f : 0.f;
  return (MinOn(view, axis) - MinOn(bounds, axis)) / hidden;
}

Vec2 ScrollRect::normalizedPosition() const { return {NormalizedOn(0), NormalizedOn(1)}; }

void ScrollRect::SetNormalizedPosition(Vec2 position) {
  SetNormalizedOn(0, position.x);
  SetNormalizedOn(1, position.y);
}

void ScrollRect::SetNormalizedOn(int axis, float value) {
  if (!content) return;
  const Rect view = ViewBounds(), bounds = ContentBounds();
  const float hidden = SizeOn(bounds, axis) - SizeOn(view, axis);
  // With 1000 of content in a view of 400, hidden is 600 and a value of 0.25 puts the content's
  // low edge 150 below the view's.
  const float wantedMin = MinOn(view, axis) - value * hidden;
  Vec2 position = content->anchoredPosition;
  On(position, axis) += wantedMin - MinOn(bounds, axis);
  // Written directly, so it also moves an axis that is switched off for dragging.
  content->anchoredPosition = position;
  On(velocity, axis) = 0;
}

}  // namespace engine
