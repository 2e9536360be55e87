#include "library/tile_sight.h"

#include <algorithm>
#include <cmath>

#include "library/library_item.h"
#include "platform/scene/game_object.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace {

engine::RectTransform* ViewOf(const engine::GridLayoutGroup* grid) {
  auto* list = grid->gameObject()->GetComponentInParent<engine::ScrollRect>();
  if (!list) return nullptr;
  return list->viewport ? list->viewport : list->gameObject()->GetComponent<engine::RectTransform>();
}

// Half a view above and below the view itself: a row is in before it
// scrolls into the view, even at a fling's speed.
engine::Rect NearSight(const engine::RectTransform& view) {
  engine::Rect near = view.canvasRect();
  near.y -= near.height / 2;
  near.height *= 2;
  return near;
}

}  // namespace

size_t TileSight::FirstSight(const engine::GridLayoutGroup* grid) {
  constexpr size_t kEvery = std::numeric_limits<size_t>::max();
  const engine::RectTransform* view = grid ? ViewOf(grid) : nullptr;
  if (!view) return kEvery;
  const float rowHeight = grid->cellSize.y + grid->spacing.y;
  const float viewHeight = view->rect().height;
  if (rowHeight <= 0 || viewHeight <= 0) return kEvery;
  // The rows the view holds, one cut at each edge, and one spare.
  const size_t rows = static_cast<size_t>(std::ceil(viewHeight / rowHeight)) + 2;
  return rows * static_cast<size_t>(std::max(1, grid->columns()));
}

void TileSight::RevealInSight() {
  if (waiting_.empty()) return;
  std::vector<Waiting> now;
  engine::GridLayoutGroup* laidOut = nullptr;
  engine::Rect near;
  bool hasView = false;
  auto still = std::remove_if(waiting_.begin(), waiting_.end(), [&](const Waiting& w) {
    if (!w.tile->waitingForSight) return true;  // set up some other way meanwhile
    if (!w.grid->gameObject()->activeInHierarchy()) return false;
    if (w.grid != laidOut) {
      // Tiles placed this frame have no place yet, and the grid's own
      // layout may come later in the frame.
      laidOut = w.grid;
      laidOut->LayoutNow();
      const engine::RectTransform* view = ViewOf(laidOut);
      hasView = view != nullptr;
      if (view) near = NearSight(*view);
    }
    const auto* rect = w.tile->gameObject()->GetComponent<engine::RectTransform>();
    if (hasView && rect && !rect->canvasRect().Overlaps(near)) return false;
    now.push_back(w);
    return true;
  });
  waiting_.erase(still, waiting_.end());
  if (now.empty()) return;
  if (prepare_) prepare_(now);
  for (const Waiting& w : now) w.tile->Reveal();
}
