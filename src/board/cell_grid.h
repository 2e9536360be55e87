#pragma once
#include <vector>

#include "board/cell_index.h"
#include "platform/core/math.h"

namespace engine {
class Collider2D;
class GameObject;
class GridCollider2D;
}  // namespace engine
class Tab;

// Where the board's cells lie: the cell index at each position, and the
// board object's grid collider, which answers the pointer and the stamps'
// areas with the board's own object for every live cell (cells are records,
// not scene objects, so they are found by arithmetic).
class CellGrid {
 public:
  explicit CellGrid(const std::vector<Tab*>& tabs) : tabs_(tabs) {}

  // Gives the board object its grid collider.
  void Attach(engine::GameObject* board);
  // A scan of a `side` by `side` picture: Add every cell in index order, then Finish.
  void Begin(int side);
  void Add(int x, int y);
  void Finish() { cellAt_.Finish(); }
  void Clear();

  const CellIndex& index() const { return cellAt_; }
  bool Has(int x, int y) const { return cellAt_.At(x, y) >= 0; }

  // The cell at a world point, or null; switched off or not.
  Tab* TabAt(engine::Vec2 world) const;
  // The live cells a straight move from one world point to another passes,
  // in order, without the cell it starts on.
  std::vector<Tab*> TabsAlong(engine::Vec2 fromWorld, engine::Vec2 toWorld) const;
  // The live cells a trigger area overlaps, found through the grid.
  std::vector<Tab*> TabsTouching(const engine::Collider2D& area) const;
  // A cell was switched on or off: it takes pointer events only while on.
  void TabSwitched(const Tab& tab);

 private:
  const std::vector<Tab*>& tabs_;
  engine::GameObject* board_ = nullptr;
  engine::GridCollider2D* collider_ = nullptr;
  CellIndex cellAt_;  // the cell index at each position, -1 for none
  int side_ = 0;
};
