#pragma once
#include <vector>

#include "platform/math.h"
#include "platform/world_renderable.h"

class Tab;

// Draws the number of every cell whose label is switched on, for the cells
// in view only: one renderer for the whole board instead of a text object
// per cell. Cells are found by grid arithmetic in the board's own space.
class NumberLabels : public engine::WorldRenderable {
 public:
  engine::Color color{0.18f, 0.18f, 0.2f, 1};
  float size = 0.06f;  // world units: the height of a digit's em
  bool bold = false;

  // The board's cells and its side in cells; the grid index of a cell is
  // x * side + y. Both must outlive the renderer or be replaced.
  void Configure(const std::vector<Tab*>* tabs, int side);
  void Clear();

  engine::Rect WorldBounds() const override;
  void Draw(engine::DrawContext& context, const engine::Camera& camera) override;

 private:
  const std::vector<Tab*>* tabs_ = nullptr;
  std::vector<int> cellAt_;  // grid index -> cell index, -1 for no cell
  int side_ = 0;
};
