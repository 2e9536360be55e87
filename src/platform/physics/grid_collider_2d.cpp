/*
 * Finds the cells under a point or a trigger area by dividing local coordinates by the cell size.
 * Cells are stored either as bytes naming entries of objects_ or, once NameOf runs out of names,
 * as pointers in wide_; a non-empty wide_ tells that the second form is in use. Configure and
 * Clear return to bytes. Hits and contacts both pass through LiveCell, which leaves out cells
 * whose object is inactive or waiting to be destroyed.
 */
#include "platform/physics/grid_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"

namespace engine {

void GridCollider2D::Configure(Vec2 origin, float cellSize, int columns, int rows) {
  origin_ = origin;
  // Lookups divide by the cell size, so zero or a negative value becomes 1.
  cellSize_ = cellSize > 0 ? cellSize : 1;
  columns_ = std::max(0, columns);
  rows_ = std::max(0, rows);
  objects_.clear();
  wide_ = {};
  // Must be reset together with objects_: SetCell's inline path writes lastName_ without a lookup,
  // and an old name would point into the emptied list.
  lastObject_ = nullptr;
  lastName_ = 0;
  names_.assign(static_cast<size_t>(columns_) * rows_, 0);
}

void GridCollider2D::Clear() {
  if (!wide_.empty()) {
    wide_ = {};
    // Widening gave up the byte array, so it has to be allocated again here.
    names_.assign(static_cast<size_t>(columns_) * rows_, 0);
  } else {
    std::fill(names_.begin(), names_.end(), uint8_t{0});
  }
  objects_.clear();
  lastObject_ = nullptr;
  lastName_ = 0;
}

uint8_t GridCollider2D::NameOf(GameObject* cell) {
  if (cell == lastObject_ && lastName_ != 0) return lastName_;
  auto found = std::find(objects_.begin(), objects_.end(), cell);
  if (found == objects_.end()) {
    if (objects_.size() == kMostNamed) return 0;  // no name left: the caller widens
    // Overwriting a cell does not give its name back, so the limit counts the objects named since
    // the last Configure or Clear, not those still in the grid.
    objects_.push_back(cell);
    found = objects_.end() - 1;
  }
  lastObject_ = cell;
  // Names are list positions plus one: the first object is 1 and the 255th is 255, which still
  // fits a byte and leaves 0 for an empty cell.
  lastName_ = static_cast<uint8_t>(found - objects_.begin() + 1);
  return lastName_;
}

void GridCollider2D::SetAnyCell(int column, int row, GameObject* cell) {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return;
  // With 10 rows, column 2, row 3 is index 23.
  const size_t at = static_cast<size_t>(column) * rows_ + row;
  if (!wide_.empty()) {
    wide_[at] = cell;
    return;
  }
  if (!cell) {
    names_[at] = 0;
    return;
  }
  if (const uint8_t name = NameOf(cell); name != 0) {
    names_[at] = name;
    return;
  }
  // One object too many to name: every cell keeps its object from now on.
  wide_.resize(names_.size());
  // Translates names back to objects, so it has to run before names_ and objects_ are emptied.
  for (size_t i = 0; i < names_.size(); ++i) wide_[i] = names_[i] ? objects_[names_[i] - 1] : nullptr;
  names_ = {};
  objects_.clear();
  lastObject_ = nullptr;
  lastName_ = 0;
  wide_[at] = cell;
}

GameObject* GridCollider2D::Cell(int column, int row) const {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return nullptr;
  const size_t at = static_cast<size_t>(column) * rows_ + row;
  if (!wide_.empty()) return wide_[at];
  const uint8_t name = names_[at];
  return name ? objects_[name - 1] : nullptr;
}

GameObject* GridCollider2D::LiveCell(int column, int row) const {
  GameObject* cell = Cell(column, row);
  return cell && cell->activeInHierarchy() && !cell->destroyPending() ? cell : nullptr;
}

Rect GridCollider2D::CellWorldRect(int column, int row) const {
  const Vec2 a = transform().TransformPoint(origin_ + Vec2(column * cellSize_, row * cellSize_));
  const Vec2 b = transform().TransformPoint(origin_ + Vec2((column + 1) * cellSize_, (row + 1) * cellSize_));
  // A negative scale swaps the corners, so the smaller coordinate is taken as the origin and the
  // size is made positive.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Rect GridCollider2D::WorldBounds() const {
  const Vec2 a = transform().TransformPoint(origin_);
  const Vec2 b = transform().TransformPoint(origin_ + Vec2(columns_ * cellSize_, rows_ * cellSize_));
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool GridCollider2D::OverlapPoint(Vec2 world) const { return HitTest(world) != nullptr; }

GameObject* GridCollider2D::HitTest(Vec2 world) const {
  const Vec2 local = transform().InverseTransformPoint(world) - origin_;
  // Rounds down instead of truncating: -0.3 must become column -1, which Cell rejects, and not
  // column 0.
  const int column = static_cast<int>(std::floor(local.x / cellSize_));
  const int row = static_cast<int>(std::floor(local.y / cellSize_));
  return LiveCell(column, row);
}

void GridCollider2D::CollectTouching(const Collider2D& area, std::vector<GameObject*>& out) const {
  ForEachTouchingCell(area, [&](int column, int row) { out.push_back(Cell(column, row)); });
}

void GridCollider2D::ForEachTouchingCell(const Collider2D& area,
                                         const std::function<void(int column, int row)>& visit) const {
  const Rect bounds = area.WorldBounds();
  // Two opposite corners are enough because the grid is not rotated; the min and max below handle
  // mirrored axes.
  const Vec2 a = transform().InverseTransformPoint({bounds.x, bounds.y}) - origin_;
  const Vec2 b = transform().InverseTransformPoint({bounds.xMax(), bounds.yMax()}) - origin_;
  // Clamped to the grid. An area beyond it leaves an empty range: over 10 columns of size 1, x
  // from 12 to 13 gives c0 = 12 and c1 = 9, so the loop does not run.
  const int c0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) / cellSize_)));
  const int c1 = std::min(columns_ - 1, static_cast<int>(std::floor(std::max(a.x, b.x) / cellSize_)));
  const int r0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) / cellSize_)));
  const int r1 = std::min(rows_ - 1, static_cast<int>(std::floor(std::max(a.y, b.y) / cellSize_)));
  for (int c = c0; c <= c1; ++c) {
    for (int r = r0; r <= r1; ++r) {
      // The bounds only select candidates; the area's own test then drops cells that, for
      // instance, lie in a corner of a circle's bounds but outside the circle.
      if (LiveCell(c, r) && area.OverlapsRect(CellWorldRect(c, r))) visit(c, r);
    }
  }
}

}  // namespace engine
