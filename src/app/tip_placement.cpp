/*
 * Moves each visible tip to whichever of its places hides the least of the picture. Every
 * LateUpdate gathers the picture's screen rectangle, the last painted cell, the visible tips and
 * the cell count, and stops if they equal those of the last weighing. Otherwise each tip is put in
 * its places in turn, measured there, and left in the best one.
 */
#include "app/tip_placement.h"

#include <algorithm>
#include <limits>

#include "board/side.h"
#include "board/tab.h"
#include "platform/rendering/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace {

constexpr float kSideMargin = 32;  // from the window's left edge
constexpr int kSamples = 16;       // a side of the grid of points a tip's cover is sampled on

}  // namespace

void TipPlacement::Add(engine::RectTransform* tip, std::vector<Place> places) {
  // A slot always has a tip and at least one place, which LateUpdate relies on when it indexes
  // `places`.
  if (!tip || places.empty()) return;
  Put(*tip, places.front());
  slots.push_back({tip, std::move(places), 0});
}

void TipPlacement::Put(engine::RectTransform& tip, const Place& place) {
  const bool left = place.edge == Place::Edge::Left;
  const float edge = place.edge == Place::Edge::Bottom ? 0.f : 1.f;
  const float across = left ? 0.f : 0.5f;
  // Anchors and pivot share one point, so the position is simply the distance from that edge. With
  // fromEdge 130, Top gives y = -130, Bottom gives +130, and Left gives x = 32, y = -130.
  tip.anchorMin = {across, edge};
  tip.anchorMax = {across, edge};
  tip.pivot = {across, edge};
  tip.sizeDelta = place.size;
  tip.anchoredPosition = {left ? kSideMargin : 0.f, edge > 0 ? -place.fromEdge : place.fromEdge};
}

engine::Rect TipPlacement::PictureOnScreen() const {
  // The empty rectangle stops LateUpdate before it uses `side` or `mCam`, which may be null until
  // then.
  if (!side || !mCam || side->tabs.empty()) return {};
  const engine::Vec2 a = mCam->WorldToScreenPoint({side->myMinX, side->myMinY});
  const engine::Vec2 b = mCam->WorldToScreenPoint({side->myMaxX, side->myMaxY});
  // The projected corners may come out in either order, so the smaller one is the origin and the
  // size is made positive.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The tip's overlap with the picture's square, less the share of it where
// no cell lies, sampled on a grid.
float TipPlacement::Hidden(const engine::Rect& there, const engine::Rect& picture) const {
  const float x = std::max(there.x, picture.x), y = std::max(there.y, picture.y);
  const float w = std::min(there.xMax(), picture.xMax()) - x;
  const float h = std::min(there.yMax(), picture.yMax()) - y;
  if (w <= 0 || h <= 0) return 0;
  int covered = 0;
  for (int i = 0; i < kSamples; ++i) {
    for (int j = 0; j < kSamples; ++j) {
      // Samples the middle of each of the 256 parts. If 192 of them hit a cell in an overlap of
      // 200 by 80, the result is 16000 * 192 / 256 = 12000.
      const engine::Vec2 point{x + (i + 0.5f) * w / kSamples, y + (j + 0.5f) * h / kSamples};
      covered += side->TabAt(mCam->ScreenToWorldPoint(point)) != nullptr;
    }
  }
  return w * h * covered / (kSamples * kSamples);
}

void TipPlacement::LateUpdate() {
  const engine::Rect picture = PictureOnScreen();
  if (picture.width <= 0) return;
  const Tab* last = side->drawedTabs.empty() ? nullptr : side->drawedTabs.back();
  const engine::Vec2 cell = last ? mCam->WorldToScreenPoint(last->position().xy()) : engine::Vec2{-1, -1};
  Weighed now{picture, cell, 0, side->tabs.size()};
  for (size_t s = 0; s < slots.size() && s < 32; ++s) {
    if (slots[s].tip->gameObject()->activeInHierarchy()) now.shown |= 1u << s;
  }
  if (now == placedFor_) return;
  placedFor_ = now;
  for (Slot& slot : slots) {
    if (!slot.tip->gameObject()->activeInHierarchy()) continue;
    // The place it has wins a tie, so a tip never hops between equals.
    size_t best = slot.at;
    float least = std::numeric_limits<float>::max();
    for (size_t k = 0; k <= slot.places.size(); ++k) {
      // The current place goes first, then the rest in order: with three places and `at` = 1 the
      // order is 1, 0, 2. Together with the strict comparison below, this is what makes it win
      // ties.
      const size_t i = k == 0 ? slot.at : k - 1;
      if (k > 0 && i == slot.at) continue;
      Put(*slot.tip, slot.places[i]);
      const engine::Rect there = slot.tip->screenRect();
      // Covering the last painted cell costs more than any real area, yet less than the starting
      // value of `least`. If every place covers it, the current one is therefore kept.
      const float hidden = there.Contains(cell) ? std::numeric_limits<float>::max() / 2 : Hidden(there, picture);
      if (hidden < least) least = hidden, best = i;
    }
    slot.at = best;
    // The loop leaves the tip in the last place tried, so the winner has to be applied again.
    Put(*slot.tip, slot.places[best]);
  }
}
