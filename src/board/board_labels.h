#pragma once
#include <optional>
#include <vector>

namespace engine {
class GameObject;
}
class CellIndex;
class CellSymbols;
class NumberLabels;
class Tab;
class UnpaintedTabs;

// The numbers on the unpainted cells (and, with symbols on, a shape behind
// each), drawn by one renderer for the whole board, over the cover and the
// highlight and under the error marks' tint; shown only while the view is
// close enough to read them.
class BoardLabels {
 public:
  static constexpr int kOrder = 3;

  // Makes the renderers' objects under the board.
  void Attach(engine::GameObject* board);
  // The board's cells, where they are, its side in cells and its colour count.
  void Configure(const std::vector<Tab*>& tabs, const CellIndex& cellAt, int side, int numbers);
  // New cells come with their labels on.
  void NewCells() { shown_.reset(); }
  // Switches the unpainted cells' labels on or off; true when that changed
  // what they show.
  bool Show(bool show, const UnpaintedTabs& unpainted);
  void Clear();

 private:
  NumberLabels* numbers_ = nullptr;
  CellSymbols* symbols_ = nullptr;
  std::optional<bool> shown_;  // what the unpainted cells' labels show
};
