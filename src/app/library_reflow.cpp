/*
 * Lays the library's grids out again when the screen's width changes and keeps each list at the
 * tile the player was looking at. Attach collects the vertical lists once; after that, LateUpdate
 * compares widths every frame and does nothing more until they differ. The work then has three
 * steps whose order matters: note the top tile of each list, let the controller lay out the grids,
 * and scroll each list to the row that now holds its tile.
 */
#include "app/library_reflow.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "library/main_controller.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace {

// Remembers a tile and not a row, because the same tile falls in another row once the number of
// columns changes.
struct Place {
  engine::ScrollRect* view;
  engine::GridLayoutGroup* grid;
  int firstTile;  // the first tile of the top row shown
};

float RowPitch(const engine::GridLayoutGroup& grid) { return grid.cellSize.y + grid.spacing.y; }

}  // namespace

// The tree is walked only here, so the lists must already be built; one added later is not
// followed. Lists that also scroll sideways are left out.
LibraryReflow* LibraryReflow::Attach(engine::GameObject* root, MainController& controller) {
  LibraryReflow* reflow = root->AddComponent<LibraryReflow>();
  reflow->controller = &controller;
  std::function<void(engine::GameObject*)> visit = [&](engine::GameObject* object) {
    auto* view = object->GetComponent<engine::ScrollRect>();
    if (view && view->vertical && !view->horizontal) reflow->views.push_back(view);
    for (const auto& child : object->children()) visit(child.get());
  };
  visit(root);
  return reflow;
}

void LibraryReflow::LateUpdate() {
  if (!controller || !controller->homeCanvas) return;
  // Compared with the width the grids were laid out for, not with the first
  // one seen here: a window resized while the loading screen hid the
  // library is laid out again too.
  const float width = controller->homeCanvas->rect().width;
  // A width of zero or less means there is nothing to compare yet. The half unit of slack keeps
  // rounding from setting off a new layout. The test settles only if LayoutGrids brings gridsWidth
  // up to date.
  if (controller->gridsWidth <= 0 || width <= 0 || std::abs(width - controller->gridsWidth) < 0.5f) return;

  // Read before LayoutGrids, while columns and row heights still match the scroll positions.
  std::vector<Place> places;
  for (engine::ScrollRect* view : views) {
    if (!view->content) continue;
    auto* grid = view->content->gameObject()->GetComponent<engine::GridLayoutGroup>();
    if (!grid || RowPitch(*grid) <= 0) continue;
    // Rounds to the nearest row. With a top padding of 20, a pitch of 300 and the content at 500,
    // 480 / 300 is 1.6, so row 2; in two columns that is tile 4. After a change to three columns
    // tile 4 is in row 1, and with the same pitch the content goes to 320.
    const float scrolled = std::max(0.f, view->content->anchoredPosition.y - grid->padding.top);
    const int row = static_cast<int>(std::floor(scrolled / RowPitch(*grid) + 0.5f));
    places.push_back({view, grid, row * std::max(1, grid->constraintCount)});
  }
  controller->LayoutGrids();
  if (controller->catalogueParts.contentLayout)
    engine::Log::Info("Library laid out in " +
                      std::to_string(controller->catalogueParts.contentLayout->constraintCount) +
                      " columns for a width of " + std::to_string(static_cast<int>(width)));
  for (const Place& place : places) {
    place.grid->LayoutNow();
    const int row = place.firstTile / std::max(1, place.grid->constraintCount);
    // A list still gliding would otherwise drift away from the position set next.
    place.view->StopMovement();
    engine::Vec2 at = place.view->content->anchoredPosition;
    // Row 0 goes to the very top, so the padding above the first row shows again.
    at.y = row > 0 ? place.grid->padding.top + row * RowPitch(*place.grid) : 0;
    place.view->content->anchoredPosition = at;
  }
}
