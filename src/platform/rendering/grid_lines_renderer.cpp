/*
 * Merges neighbouring cell edges into runs once, then turns those runs into screen rectangles at
 * each draw. SetCells asks which cells exist and stores the runs of both directions; Draw measures
 * a cell in pixels through the camera, and DrawRuns rounds, culls and clips. The runs are a
 * snapshot, so a change in which cells exist shows only after another SetCells, while colour, cell
 * side and width are read at each draw.
 */
#include "platform/rendering/grid_lines_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/rendering/camera.h"
#include "platform/rendering/draw_context.h"
#include "platform/scene/transform.h"

namespace engine {

void GridLinesRenderer::SetCells(int columns, int rows, const std::function<bool(int x, int y)>& exists) {
  columns_ = columns;
  rows_ = rows;
  vertical_.clear();
  horizontal_.clear();
  // The range test comes first, so `exists` is never asked about a cell outside the grid, though
  // the outermost lines look one cell beyond it.
  auto in = [&](int x, int y) { return x >= 0 && y >= 0 && x < columns && y < rows && exists(x, y); };
  // Vertical line i runs between columns i - 1 and i, along the rows.
  AddRuns(vertical_, columns + 1, rows, [&](int line, int along) {
    return in(line, along) ? 1 : in(line - 1, along) ? 2 : 0;
  });
  AddRuns(horizontal_, rows + 1, columns, [&](int line, int along) {
    return in(along, line) ? 1 : in(along, line - 1) ? 2 : 0;
  });
}

// at(line, along): 0 no cell either side, 1 the cell after the line, 2 only the one before.
void GridLinesRenderer::AddRuns(std::vector<Run>& runs, int lines, int length,
                                const std::function<bool(int, int)>& at) {
  for (int line = 0; line < lines; ++line) {
    int start = 0, kind = 0;
    // Goes one step past the end, where the kind reads as 0, so a run reaching the last cell is
    // closed too. Kinds 1, 1, 0, 2 give the runs [0, 2) and [3, 4), the second with `before` set.
    for (int along = 0; along <= length; ++along) {
      const int here = along < length ? static_cast<int>(at(line, along)) : 0;
      if (here == kind) continue;
      if (kind) runs.push_back({line, start, along, kind == 2});
      start = along;
      kind = here;
    }
  }
}

Rect GridLinesRenderer::WorldBounds() const {
  const Transform& t = transform();
  const float w = columns_ * cellSide, h = rows_ * cellSide;
  // All four corners are needed, since a rotated grid's extremes can lie at any of them.
  return BoundsBuilder::Of(std::initializer_list<Vec2>{t.TransformPoint({0, 0}), t.TransformPoint({w, 0}),
                                                       t.TransformPoint({0, h}), t.TransformPoint({w, h})});
}

void GridLinesRenderer::Draw(DrawContext& context, const Camera& camera) {
  const Transform& t = transform();
  const Vec2 origin = camera.WorldToScreenPoint(t.TransformPoint({0, 0}));
  const Vec2 across = camera.WorldToScreenPoint(t.TransformPoint({cellSide, 0})) - origin;
  const Vec2 up = camera.WorldToScreenPoint(t.TransformPoint({0, cellSide})) - origin;
  // Lines on whole pixels need an upright grid; a turned board has none.
  if (across.y != 0 || up.x != 0 || across.x <= 0 || up.y <= 0) return;
  const float cell = across.x;
  if (cell < drawnFromCellPixels) return;
  // A cell of 40 pixels at a share of 0.05 gives 2; one of 8 rounds to 0 and is raised to 1.
  const int width = std::max(1, static_cast<int>(std::lround(cell * widthShare)));
  const Rect view = camera.pixelRect();
  DrawRuns(context, vertical_, true, origin, cell, width, view);
  DrawRuns(context, horizontal_, false, origin, cell, width, view);
}

void GridLinesRenderer::DrawRuns(DrawContext& context, const std::vector<Run>& runs, bool vertical, Vec2 origin,
                                 float cell, int width, const Rect& view) const {
  // Across the lines: x for vertical ones; along them: y.
  const float acrossOrigin = vertical ? origin.x : origin.y, alongOrigin = vertical ? origin.y : origin.x;
  const float acrossLow = vertical ? view.x : view.y, acrossHigh = vertical ? view.xMax() : view.yMax();
  const float alongLow = vertical ? view.y : view.x, alongHigh = vertical ? view.yMax() : view.xMax();
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  for (const Run& run : runs) {
    const float boundary = std::round(acrossOrigin + run.line * cell);
    const float low = run.before ? boundary - width : boundary, high = low + width;
    if (high <= acrossLow || low >= acrossHigh) continue;
    // Clipping to the view's outward-rounded edges keeps the ends on whole pixels.
    const float from = std::max(std::round(alongOrigin + run.from * cell), std::floor(alongLow));
    const float to = std::min(std::round(alongOrigin + run.to * cell), std::ceil(alongHigh));
    if (to <= from) continue;
    auto corner = [&](float a, float b) { return DrawVertex{vertical ? Vec2{a, b} : Vec2{b, a}, color, {}}; };
    const DrawVertex quad[4] = {corner(low, from), corner(high, from), corner(high, to), corner(low, to)};
    // One rectangle a call: a software renderer fills it directly.
    context.DrawTriangles(nullptr, quad, kQuad);
  }
}

}  // namespace engine
