#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/physics/collider_2d.h"

namespace engine {

// One collider for a whole grid of cell objects: hits and contacts are found
// by arithmetic on the cell size, so a board of 40,000 cells needs no 40,000
// colliders. A cell counts only while its object is active.
// The grid lies in its object's local space, cell (0, 0) at `origin`
// (its bottom-left corner), and is not rotated.
class GridCollider2D : public Collider2D {
 public:
  void Configure(Vec2 origin, float cellSize, int columns, int rows);
  void SetCell(int column, int row, GameObject* cell) {
    // Inline for the common case, a whole grid of one object set cell by cell.
    if (cell && cell == lastObject_ && wide_.empty() && column >= 0 && row >= 0 && column < columns_ && row < rows_) {
      names_[static_cast<size_t>(column) * rows_ + row] = lastName_;
      return;
    }
    SetAnyCell(column, row, cell);
  }
  GameObject* Cell(int column, int row) const;
  void Clear();

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  float cellSize() const { return cellSize_; }

  Rect WorldBounds() const override;
  bool OverlapPoint(Vec2 world) const override;
  GameObject* HitTest(Vec2 world) const override;
  void CollectTouching(const Collider2D& area, std::vector<GameObject*>& out) const override;
  // Every live cell a trigger area overlaps, by column and row; only the
  // cells within the area's bounds are looked at.
  void ForEachTouchingCell(const Collider2D& area, const std::function<void(int column, int row)>& visit) const;

 private:
  Rect CellWorldRect(int column, int row) const;
  GameObject* LiveCell(int column, int row) const;

  // A grid usually holds a few distinct objects (a board: one for every
  // cell), so each cell keeps a byte naming one of them; past 255 distinct
  // objects the cells keep the objects themselves.
  static constexpr size_t kMostNamed = 255;
  uint8_t NameOf(GameObject* cell);
  void SetAnyCell(int column, int row, GameObject* cell);

  Vec2 origin_;
  float cellSize_ = 1;
  int columns_ = 0;
  int rows_ = 0;
  // Column-major: index = column * rows + row.
  std::vector<uint8_t> names_;        // 0 none, else objects_[name - 1]
  std::vector<GameObject*> objects_;  // the objects the names stand for
  std::vector<GameObject*> wide_;     // instead of names_, past kMostNamed objects
  GameObject* lastObject_ = nullptr;  // the object last named, and its name
  uint8_t lastName_ = 0;
};

}  // namespace engine
