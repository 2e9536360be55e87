/*
 * Turns pointer positions into a value and the value into anchors for the fill and handle. A press
 * or drag goes through FollowPointer to a 0..1 fraction of the track, then through
 * SetNormalizedValue to Set, where each change of value is clamped, shown and announced. Direction
 * only affects the conversion between fraction and position, not the stored value.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void Slider::SetRange(float minValue, float maxValue) {
  minValue_ = minValue;
  maxValue_ = maxValue;
  // Fits the old value into the new range, which may raise the event: 0.8 becomes 2 when the range
  // changes to 2..10.
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
}

void Slider::SetDirection(Direction direction) {
  direction_ = direction;
  UpdateVisuals();
}

bool Slider::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

float Slider::Clamped(float value) const {
  // std::clamp needs its bounds in order, and minValue_ may be the larger one.
  const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  value = std::clamp(value, lo, hi);
  return wholeNumbers_ ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
  value = Clamped(value);
  const bool changed = value != value_;
  value_ = value;
  // The value is stored and shown before the event, so listeners see the slider in its new state.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const { return mathf::InverseLerp(minValue_, maxValue_, value_); }

void Slider::SetNormalizedValue(float normalized) {
  SetValue(mathf::Lerp(minValue_, maxValue_, mathf::Clamp01(normalized)));
}

RectTransform* Slider::track() const {
  if (handleRect && handleRect->parentRect()) return handleRect->parentRect();
  if (fillRect && fillRect->parentRect()) return fillRect->parentRect();
  return gameObject()->GetComponent<RectTransform>();
}

void Slider::UpdateVisuals() {
  const int a = axis();
  const float n = normalizedValue();
  // For a normalized value of 0.3 the fill covers 0 to 0.3 of its parent; reversed, at is 0.7 and
  // the fill covers 0.7 to 1.
  const float at = reversed() ? 1 - n : n;
  if (fillRect) {
    fillRect->anchorMin = {0, 0};
    fillRect->anchorMax = {1, 1};
    if (a == 0)
      (reversed() ? fillRect->anchorMin.x : fillRect->anchorMax.x) = at;
    else
      (reversed() ? fillRect->anchorMin.y : fillRect->anchorMax.y) = at;
  }
  if (handleRect) {
    handleRect->anchorMin = {0, 0};
    handleRect->anchorMax = {1, 1};
    if (a == 0)
      handleRect->anchorMin.x = handleRect->anchorMax.x = at;
    else
      handleRect->anchorMin.y = handleRect->anchorMax.y = at;
  }
}

void Slider::FollowPointer(const PointerEventData& data) {
  RectTransform* t = track();
  if (!t) return;
  const Rect r = t->rect();
  const Vec2 local = t->ScreenToLocalPoint(data.position) - grabOffset_;
  // On a track from -100 to 100, a local x of 40 gives 0.7, or 0.3 when reversed.
  const float along =
      axis() == 0 ? mathf::InverseLerp(r.x, r.xMax(), local.x) : mathf::InverseLerp(r.y, r.yMax(), local.y);
  SetNormalizedValue(reversed() ? 1 - along : along);
}

void Slider::OnPointerDown(PointerEventData& data) {
  if (!IsInteractable()) return;
  grabOffset_ = {};
  RectTransform* t = track();
  if (handleRect && t && handleRect->ContainsScreenPoint(data.position)) {
    // A press on the handle leaves the value alone and only remembers its distance from the
    // handle's centre, in track units as FollowPointer expects.
    const Vec2 handleCentre = t->ScreenToLocalPoint(handleRect->screenRect().center());
    grabOffset_ = t->ScreenToLocalPoint(data.position) - handleCentre;
  } else {
    FollowPointer(data);
  }
}

// A slider follows the finger from the first pixel, not after a drag threshold.
void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& data) {
  if (IsInteractable()) FollowPointer(data);
}

}  // namespace engine
