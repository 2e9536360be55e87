/*
 * Builds one batch of textured quads per draw, a quad for each cell that passes the tests.
 * Configure stores plain pointers to the cell list and the grid index, so both must stay alive
 * until the next Configure or Clear. Draw turns the camera's view into a range of columns and rows
 * and walks only that.
 */
#include "board/cell_symbols.h"

#include <algorithm>
#include <cmath>

#include "board/cell_index.h"
#include "board/tab.h"
#include "platform/images/texture.h"
#include "platform/rendering/camera.h"
#include "platform/scene/transform.h"

using engine::Vec2;

void CellSymbols::Configure(const std::vector<Tab*>* tabs, const CellIndex* cellAt, int side, int numbers) {
  tabs_ = tabs;
  cellAt_ = cellAt;
  side_ = side;
  atlas_ = NumberSymbols::AtlasFor(numbers);
}

void CellSymbols::Clear() {
  tabs_ = nullptr;
  cellAt_ = nullptr;
  side_ = 0;
}

// A square growing from the transform's position, so the x scale serves for both directions.
engine::Rect CellSymbols::WorldBounds() const {
  const Vec2 origin = transform().position().xy();
  const float extent = side_ * Tab::scale * transform().lossyScale().x;
  return {origin.x, origin.y, extent, extent};
}

void CellSymbols::Draw(engine::DrawContext& context, const engine::Camera& camera) {
  if (!tabs_ || !cellAt_ || side_ == 0 || !atlas_.texture) return;
  // The orthographic size is half the view's height: size 5 over 1000 pixels gives 100 pixels a
  // unit.
  const float pixelsPerUnit = camera.pixelRect().height / (2 * camera.orthographicSize);
  const float cellPixels = Tab::scale * std::abs(transform().lossyScale().x) * pixelsPerUnit;
  const float half = kShare * cellPixels / 2;
  if (2 * half < kMinPixelSize) return;
  const engine::Rect view = camera.visibleWorldRect();
  const Vec2 low = transform().InverseTransformPoint({view.x, view.y});
  const Vec2 high = transform().InverseTransformPoint({view.xMax(), view.yMax()});
  // Clamping to the board makes the range empty when the view lies wholly beside it.
  const int x0 = std::max(0, static_cast<int>(std::floor(low.x / Tab::scale)));
  const int y0 = std::max(0, static_cast<int>(std::floor(low.y / Tab::scale)));
  const int x1 = std::min(side_ - 1, static_cast<int>(std::floor(high.x / Tab::scale)));
  const int y1 = std::min(side_ - 1, static_cast<int>(std::floor(high.y / Tab::scale)));
  const float du = 1.f / atlas_.columns, dv = 1.f / atlas_.rows;
  vertices_.clear();
  indices_.clear();
  for (int x = x0; x <= x1; ++x) {
    for (int y = y0; y <= y1; ++y) {
      const int index = cellAt_->At(x, y);
      if (index < 0) continue;
      const Tab* tab = (*tabs_)[index];
      const int number = tab->textId.text;
      // A number outside the atlas would take its texture coordinates from no symbol.
      if (tab->drawedIs || !tab->meshRenderer.enabled || number < 1 || number > atlas_.count) continue;
      const Vec2 c =
          camera.WorldToScreenPoint(transform().TransformPoint({(x + 0.5f) * Tab::scale, (y + 0.5f) * Tab::scale}));
      // Numbers start at 1 and fill the atlas row by row: with 8 columns, number 10 lies in column
      // 1, row 1, counted from 0.
      const float u = ((number - 1) % atlas_.columns) * du, v = ((number - 1) / atlas_.columns) * dv;
      const int first = static_cast<int>(vertices_.size());
      // The corners with the lower y take the larger v, since v grows down the symbol.
      vertices_.push_back({{c.x - half, c.y - half}, color, {u, v + dv}});
      vertices_.push_back({{c.x - half, c.y + half}, color, {u, v}});
      vertices_.push_back({{c.x + half, c.y + half}, color, {u + du, v}});
      vertices_.push_back({{c.x + half, c.y - half}, color, {u + du, v + dv}});
      indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
  }
  if (!indices_.empty()) context.DrawTriangles(atlas_.texture.get(), vertices_, indices_);
}
