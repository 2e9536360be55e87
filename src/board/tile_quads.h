#pragma once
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
  // Replaces a mesh's geometry with these quads.
  static void SetGeometry(engine::Mesh& mesh, std::vector<engine::Vec2> vertices);
  static void AppendColor(std::vector<engine::Color32>& colors, engine::Color32 c) {
    colors.insert(colors.end(), 4, c);
  }

  // A layer of quads for `cells` (a list of Tab*), all of one colour or
  // each coloured by `colorOf`.
  template <class Cells, class ColorOf>
  static void Fill(engine::Mesh& mesh, const Cells& cells, float k, ColorOf colorOf) {
    std::vector<engine::Vec2> vertices;
    std::vector<engine::Color32> colors;
    vertices.reserve(cells.size() * 4);
    colors.reserve(cells.size() * 4);
    for (const Tab* tab : cells) {
      Append(vertices, tab->x, tab->y, k);
      AppendColor(colors, colorOf(*tab));
    }
    SetGeometry(mesh, std::move(vertices));
    mesh.SetColors(std::move(colors));
  }
};
