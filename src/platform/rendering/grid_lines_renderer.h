#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/rendering/world_renderable.h"

namespace engine {

// The lines between the cells of a grid (cell (x, y) covers
// [x, x + 1) × [y, y + 1) cells of `cellSide` local units from the origin),
// drawn as whole-pixel lines of one width, so every line is as thick as the
// next at any zoom. A line runs only along cells that exist, and always
// inside one of the two cells it separates (the later one where it exists),
// so whatever draws a cell over it covers its line too. Only the lines in
// view are drawn: the cost follows the screen, not the cells.
class GridLinesRenderer : public WorldRenderable {
 public:
  Color color{0, 0, 0, 1};
  float cellSide = 1;
  float widthShare = 0.05f;       // of a cell's side, at least one pixel
  float drawnFromCellPixels = 6;  // no lines while a cell is smaller on screen

  // The runs of every line, from which cells exist.
  void SetCells(int columns, int rows, const std::function<bool(int x, int y)>& exists);

  Rect WorldBounds() const override;
  void Draw(DrawContext& context, const Camera& camera) override;

 private:
  // Along line `line` (a column or row boundary), cells [from, to) have a
  // line; `before` puts it inside the cell before the boundary.
  struct Run {
    int32_t line, from, to;
    bool before;
  };
  static void AddRuns(std::vector<Run>& runs, int lines, int length, const std::function<bool(int, int)>& at);
  void DrawRuns(DrawContext& context, const std::vector<Run>& runs, bool vertical, Vec2 origin, float cell, int width,
                const Rect& view) const;

  int columns_ = 0, rows_ = 0;
  std::vector<Run> vertical_, horizontal_;
};

}  // namespace engine
