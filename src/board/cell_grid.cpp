/*
 * Maps positions to cells twice over: an index for lookups by arithmetic, and a grid collider for
 * pointer and area queries. A scan calls Begin, Add for each cell in index order, then Finish;
 * after that a position yields an index into the shared tab list. Switching a cell changes only
 * the collider, so TabAt still finds cells that are off.
 */
#include "board/cell_grid.h"

#include <algorithm>
#include <cmath>

#include "board/tab.h"
#include "platform/physics/grid_collider_2d.h"
#include "platform/scene/game_object.h"

void CellGrid::Attach(engine::GameObject* board) {
  board_ = board;
  collider_ = board->AddComponent<engine::GridCollider2D>();
}

void CellGrid::Begin(int side) {
  side_ = side;
  collider_->Configure({0, 0}, Tab::scale, side, side);
  cellAt_.Reset(side);
}

void CellGrid::Add(int x, int y) {
  cellAt_.Add(x, y);
  collider_->SetCell(x, y, board_);
}

void CellGrid::Clear() {
  collider_->Clear();
  cellAt_.Clear();
  side_ = 0;
}

Tab* CellGrid::TabAt(engine::Vec2 world) const {
  if (side_ == 0 || cellAt_.empty()) return nullptr;
  const engine::Vec2 local = board_->transform().InverseTransformPoint(world);
  // Floor, not a plain cast: -0.4 would truncate to 0 and hit the first column from outside the
  // board.
  const int x = static_cast<int>(std::floor(local.x / Tab::scale));
  const int y = static_cast<int>(std::floor(local.y / Tab::scale));
  // The index does no bounds check of its own, so this must come before At.
  if (x < 0 || y < 0 || x >= side_ || y >= side_) return nullptr;
  const int index = cellAt_.At(x, y);
  return index < 0 ? nullptr : tabs_[index];
}

std::vector<Tab*> CellGrid::TabsAlong(engine::Vec2 fromWorld, engine::Vec2 toWorld) const {
  std::vector<Tab*> passed;
  const engine::Transform& board = board_->transform();
  const float cells =
      engine::Vec2::Distance(board.InverseTransformPoint(fromWorld), board.InverseTransformPoint(toWorld)) / Tab::scale;
  // Steps of a third of a cell miss at most a corner the move only grazes.
  const int steps = std::max(1, static_cast<int>(std::ceil(cells * 3)));
  Tab* last = TabAt(fromWorld);
  // A move of 2.5 cells takes 8 steps. A straight line does not re-enter a cell it has left, so
  // comparing with the last cell is enough to avoid duplicates.
  for (int i = 1; i <= steps; ++i) {
    Tab* tab = TabAt(fromWorld + (toWorld - fromWorld) * (static_cast<float>(i) / steps));
    if (tab && tab != last && tab->activeSelf()) passed.push_back(tab);
    if (tab) last = tab;
  }
  return passed;
}

std::vector<Tab*> CellGrid::TabsTouching(const engine::Collider2D& area) const {
  std::vector<Tab*> touched;
  if (cellAt_.empty()) return touched;
  collider_->ForEachTouchingCell(area, [&](int column, int row) {
    const int index = cellAt_.At(column, row);
    if (index >= 0) touched.push_back(tabs_[index]);
  });
  return touched;
}

void CellGrid::TabSwitched(const Tab& tab) {
  // Parked cells of an earlier picture are no part of this one's grid.
  if (tab.indx >= static_cast<int>(tabs_.size()) || tabs_[tab.indx] != &tab) return;
  collider_->SetCell(tab.x, tab.y, tab.activeSelf() ? board_ : nullptr);
}
