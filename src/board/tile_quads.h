#pragma once
#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "board/tab.h"
#include "platform/core/math.h"
#include "platform/rendering/mesh.h"

// The quads of the board's tile layers: one per cell, centred on the cell,
// `k` times its side; vertices bottom-left, top-left, top-right,
// bottom-right, which a quad mesh draws as the triangles (b, b + 3, b + 1)
// and (b + 3, b + 2, b + 1).
class TileQuads {
 public:
  // The cells a layer covers, as whole cell columns and rows, gathered while
  // its quads are made so that the mesh's bounds need no pass of their own.
  class CellSpan {
   public:
    void Add(int x, int y) {
      minX_ = std::min(minX_, x), maxX_ = std::max(maxX_, x);
      minY_ = std::min(minY_, y), maxY_ = std::max(maxY_, y);
    }
    // The bounds of the quads `k` times a cell's side over these cells:
    // the very numbers Append gives their outer corners.
    engine::Rect Bounds(float k) const {
      if (minX_ > maxX_) return {};
      const float h = Tab::scale * 0.5f * k;
      const float left = (minX_ + 0.5f) * Tab::scale - h, right = (maxX_ + 0.5f) * Tab::scale + h;
      const float bottom = (minY_ + 0.5f) * Tab::scale - h, top = (maxY_ + 0.5f) * Tab::scale + h;
      return {left, bottom, right - left, top - bottom};
    }

   private:
    int minX_ = INT_MAX, minY_ = INT_MAX, maxX_ = INT_MIN, maxY_ = INT_MIN;
  };

  // Appends the four vertices of cell (x, y); inline, as the scan makes
  // two quads for every cell.
  static void Append(std::vector<engine::Vec2>& vertices, int x, int y, float k) {
    const float cx = (x + 0.5f) * Tab::scale, cy = (y + 0.5f) * Tab::scale;
    const float h = Tab::scale * 0.5f * k;
    vertices.push_back({cx - h, cy - h});
    vertices.push_back({cx - h, cy + h});
    vertices.push_back({cx + h, cy + h});
    vertices.push_back({cx + h, cy - h});
  }
  // Replaces a mesh's geometry with these quads, whose bounds are `bounds`.
  static void SetGeometry(engine::Mesh& mesh, std::vector<engine::Vec2> vertices, engine::Rect bounds);
  // A layer of quads for `cells` (a list of Tab*), all of one colour or
  // each coloured by `colorOf`.
  // Only the cells and a colour per quad are kept: the mesh works the
  // corners and their colours out when read.
  template <class Cells, class ColorOf>
  static void Fill(engine::Mesh& mesh, const Cells& cells, float k, ColorOf colorOf) {
    auto quads = std::make_shared<std::vector<engine::Mesh::Cell>>();
    std::vector<engine::Color32> colors;
    quads->reserve(cells.size());
    colors.reserve(cells.size());
    CellSpan span;
    for (const Tab* tab : cells) {
      quads->push_back({tab->x, tab->y});
      colors.push_back(colorOf(*tab));
      span.Add(tab->x, tab->y);
    }
    mesh.SetCellQuads(std::move(quads), Tab::scale, k, span.Bounds(k));
    mesh.SetQuadColors(std::move(colors));
  }
};
