#pragma once
#include <vector>

#include "board/tab.h"
#include "platform/math.h"
#include "platform/mesh.h"

// The quads of the board's tile layers: one per cell, centred on the cell,
// `k` times its side; vertices bottom-left, top-left, top-right,
// bottom-right, triangles (b, b + 3, b + 1) and (b + 3, b + 2, b + 1).
class TileQuads {
 public:
  // Writes the four vertices and six indices of cell (x, y), first vertex b.
  static void Write(engine::Vec3* vertices, int* triangles, int b, int x, int y, float k);
  // Replaces a mesh's geometry, measuring its bounds once.
  static void SetGeometry(engine::Mesh& mesh, std::vector<engine::Vec3> vertices, std::vector<int> triangles);
  static void AppendColor(std::vector<engine::Color>& colors, engine::Color c) {
    for (int v = 0; v < 4; ++v) colors.push_back(c);
  }

  // A layer of quads for `cells` (a list of Tab*), each coloured by `colorOf`.
  template <class Cells, class ColorOf>
  static void Fill(engine::Mesh& mesh, const Cells& cells, float k, ColorOf colorOf) {
    std::vector<engine::Vec3> vertices(cells.size() * 4);
    std::vector<int> triangles(cells.size() * 6);
    std::vector<engine::Color> colors;
    colors.reserve(cells.size() * 4);
    int quad = 0;
    for (const Tab* tab : cells) {
      Write(&vertices[4 * quad], &triangles[6 * quad], 4 * quad, tab->x, tab->y, k);
      AppendColor(colors, colorOf(*tab));
      ++quad;
    }
    SetGeometry(mesh, std::move(vertices), std::move(triangles));
    mesh.SetColors(std::move(colors));
  }
};
