/*
 * Swaps a tip between its two places when the last cell in drawedTabs projects to a point inside
 * it. Add puts a tip at home and records it, and LateUpdate tests the tips that are visible.
 */
#include "app/tip_placement.h"

#include "board/side.h"
#include "board/tab.h"
#include "platform/rendering/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

void TipPlacement::Add(engine::RectTransform* tip, Place home, Place away) {
  if (!tip) return;
  Put(*tip, home);
  slots.push_back({tip, home, away, false});
}

// Anchors and pivot share the edge, so a distance of 40 becomes y = -40 at the top and +40 at the
// bottom; x stays as it was.
void TipPlacement::Put(engine::RectTransform& tip, Place place) {
  const float edge = place.top ? 1.f : 0.f;
  tip.anchorMin = {tip.anchorMin.x, edge};
  tip.anchorMax = {tip.anchorMax.x, edge};
  tip.pivot = {tip.pivot.x, edge};
  tip.anchoredPosition = {tip.anchoredPosition.x, place.top ? -place.fromEdge : place.fromEdge};
}

void TipPlacement::LateUpdate() {
  if (!side || !mCam || side->drawedTabs.empty()) return;
  const Tab* last = side->drawedTabs.back();
  if (!last) return;
  const engine::Vec2 cell = mCam->WorldToScreenPoint(last->position().xy());
  for (Slot& slot : slots) {
    if (!slot.tip->gameObject()->activeInHierarchy() || !slot.tip->screenRect().Contains(cell)) continue;
    // A tip's two places must not overlap on screen, or a cell under both would flip it every
    // frame.
    slot.isAway = !slot.isAway;
    Put(*slot.tip, slot.isAway ? slot.away : slot.home);
  }
}
