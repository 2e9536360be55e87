#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/math.h"

namespace engine {

// Triangles in an object's local space: 2D positions, an 8-bit colour per
// vertex (what the screen shows anyway), optional texture coordinates, and
// either an index list of three per triangle or quads: every four vertices
// in order around a quad, drawn as the triangles (0, 3, 1) and (3, 2, 1),
// with no index list at all. Boards of tens of thousands of cells are quads.
// Every change takes a fresh number from a counter shared by all meshes, so
// a renderer never mistakes one state for another.
//
// A grid's quads (SetCellQuads) keep only their cells: each quad is centred
// on its cell, `scale` times the cell's side, and its four positions are
// worked out when read, so a board's layers do not hold 32 bytes of
// positions per cell. vertices() still gives them as a list, made on the
// first call and kept; a renderer reads vertexCount() and vertexAt().
//
// A quad mesh whose quads are each of one colour may keep one colour per
// quad (SetQuadColors): every vertex of quad q has the quad's colour, 4
// bytes a quad instead of 16. colors() still gives one per vertex, made
// when read and kept in step; a renderer reads color32At().
class Mesh {
 public:
  enum class Topology { Triangles, Quads };

  // A grid cell, in whole cells from the origin.
  struct Cell {
    int16_t x = 0, y = 0;
  };
  using Cells = std::shared_ptr<const std::vector<Cell>>;

  const std::vector<Vec2>& vertices() const {
    if (cells_ && vertices_.empty() && !cells_->empty()) MakeVertices();
    return vertices_;
  }
  int vertexCount() const { return cells_ ? static_cast<int>(cells_->size()) * 4 : static_cast<int>(vertices_.size()); }
  // Vertex v < vertexCount().
  Vec2 vertexAt(int v) const {
    if (!cells_) return vertices_[v];
    const Cell c = (*cells_)[v / 4];
    const float cx = (c.x + 0.5f) * cellSide_, cy = (c.y + 0.5f) * cellSide_;
    const float h = cellSide_ * 0.5f * cellScale_;
    const int corner = v % 4;  // bottom-left, top-left, top-right, bottom-right
    return {corner < 2 ? cx - h : cx + h, corner == 0 || corner == 3 ? cy - h : cy + h};
  }
  // The cells of a grid's quads; null for any other mesh.
  const Cells& cells() const { return cells_; }
  // One per vertex (with quad colours, made when read).
  const std::vector<Color32>& colors() const {
    if (!quadColors_.empty() && colorsFor_ != colorsVersion_) MakeVertexColors();
    return colors_;
  }
  // One per quad after SetQuadColors; empty when the colours are per vertex.
  const std::vector<Color32>& quadColors() const { return quadColors_; }
  const std::vector<Vec2>& uvs() const { return uvs_; }
  // The index list; empty for quads.
  const std::vector<int>& triangles() const { return triangles_; }
  Topology topology() const { return topology_; }
  // Triangles as the topology gives them; with an index list, a last
  // incomplete triple does not count.
  int triangleCount() const;
  // The corners of triangle t < triangleCount().
  std::array<int, 3> triangle(int t) const;
  // A vertex without a colour of its own is white; one without uv is at 0, 0.
  Color colorAt(int vertex) const { return color32At(vertex).ToColor(); }
  Color32 color32At(int vertex) const;
  Vec2 uvAt(int vertex) const;

  void SetVertices(std::vector<Vec2> vertices);
  // The same with the vertices' bounds already known to the caller (found
  // while it made them), so a board's hundred thousand vertices are not
  // read again.
  void SetVertices(std::vector<Vec2> vertices, Rect bounds);
  // Quads over grid cells `cellSide` a side, one per cell of `cells`,
  // `scale` times a cell's side, whose bounds are `bounds`; the mesh
  // becomes a quad mesh. Several meshes may share one list of cells.
  void SetCellQuads(Cells cells, float cellSide, float scale, Rect bounds);
  void SetColors(std::vector<Color32> colors);
  void SetColors(const std::vector<Color>& colors);
  // One colour per quad, for every vertex of it; an empty list means no
  // colours (every vertex white).
  void SetQuadColors(std::vector<Color32> colors);
  // Recolours every vertex of quad q; out-of-range quads are ignored.
  void SetQuadColor(int quad, Color32 color);
  void SetUvs(std::vector<Vec2> uvs);
  // Triangles from an index list.
  void SetTriangles(std::vector<int> triangles);
  // Every four vertices a quad; the index list is dropped.
  void SetQuads();
  // Recolours one vertex; out-of-range indices are ignored.
  void SetColor(int vertex, Color color);

  // In-place bulk edits; call MarkChanged() or, after colours only,
  // MarkColorsChanged() afterwards.
  std::span<Vec2> mutableVertices();
  std::span<Color32> mutableColors();
  // The quad colours, edited in place; empty when the colours are per vertex.
  std::span<Color32> mutableQuadColors() { return quadColors_; }
  // Everything may have changed.
  void MarkChanged();
  void MarkColorsChanged() { ColorsChanged(); }

  // Bounds of the vertices.
  Rect bounds() const { return bounds_; }

  uint64_t version() const { return version_; }                  // any change
  uint64_t geometryVersion() const { return geometryVersion_; }  // vertices, uvs or triangles
  uint64_t colorsVersion() const { return colorsVersion_; }      // any colour

 private:
  static uint64_t NextVersion();
  void GeometryChanged();
  void ColorsChanged();
  void MakeVertices() const;
  void MakeVertexColors() const;

  mutable std::vector<Vec2> vertices_;  // with cells_, made when first read
  Cells cells_;
  float cellSide_ = 0, cellScale_ = 1;
  mutable std::vector<Color32> colors_;  // with quadColors_, made when first read
  std::vector<Color32> quadColors_;
  std::vector<Vec2> uvs_;
  std::vector<int> triangles_;
  Topology topology_ = Topology::Triangles;
  Rect bounds_;
  uint64_t version_ = NextVersion();
  uint64_t geometryVersion_ = version_;
  uint64_t colorsVersion_ = version_;
  mutable uint64_t colorsFor_ = 0;  // the colorsVersion_ colors_ was made for, with quadColors_
};

}  // namespace engine
