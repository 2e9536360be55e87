/*
 * Stores mesh data in a compact or a per-vertex form and moves between the two on demand. Grid
 * cells and quad colours are the compact forms; the per-vertex lists are filled from them when
 * read, and an edit of single vertices makes those lists the only source. Setters end by taking a
 * new version number, with geometry and colours numbered apart, so a recolouring does not look
 * like a change of shape. Edits through the mutable spans are noticed only after MarkChanged() or
 * MarkColorsChanged().
 */
#include "platform/rendering/mesh.h"

#include <algorithm>
#include <atomic>

namespace engine {

// The first number is 1, so a stored 0 never matches a real version.
uint64_t Mesh::NextVersion() {
  static std::atomic<uint64_t> counter{0};
  return ++counter;
}

// Vertices left over after the last full quad do not count: 10 vertices make 2 quads, hence 4
// triangles.
int Mesh::triangleCount() const {
  if (topology_ == Topology::Quads) return vertexCount() / 4 * 2;
  return static_cast<int>(triangles_.size() / 3);
}

// Two triangles share a quad, the even one first: t = 5 is the second half of quad 2, whose
// vertices start at 8, giving (11, 10, 9).
std::array<int, 3> Mesh::triangle(int t) const {
  if (topology_ == Topology::Triangles) return {triangles_[3 * t], triangles_[3 * t + 1], triangles_[3 * t + 2]};
  const int b = (t / 2) * 4;
  return t % 2 == 0 ? std::array<int, 3>{b, b + 3, b + 1} : std::array<int, 3>{b + 3, b + 2, b + 1};
}

Color32 Mesh::color32At(int vertex) const {
  if (!quadColors_.empty()) {
    return vertex >= 0 && vertex / 4 < static_cast<int>(quadColors_.size()) ? quadColors_[vertex / 4]
                                                                            : Color32{255, 255, 255, 255};
  }
  return vertex >= 0 && vertex < static_cast<int>(colors_.size()) ? colors_[vertex] : Color32{255, 255, 255, 255};
}

// Noting the version here lets colors() skip this work until the colours change again.
void Mesh::MakeVertexColors() const {
  colors_.resize(quadColors_.size() * 4);
  for (size_t q = 0; q < quadColors_.size(); ++q) std::fill_n(colors_.begin() + 4 * q, 4, quadColors_[q]);
  colorsFor_ = colorsVersion_;
}

std::span<Color32> Mesh::mutableColors() {
  // Colours edited vertex by vertex are colours of their own from now on.
  if (!quadColors_.empty()) {
    // Brings colors_ up to date while the quad colours it is made from still exist.
    colors();
    quadColors_ = {};
  }
  return colors_;
}

Vec2 Mesh::uvAt(int vertex) const {
  return vertex >= 0 && vertex < static_cast<int>(uvs_.size()) ? uvs_[vertex] : Vec2{};
}

void Mesh::SetVertices(std::vector<Vec2> vertices) {
  cells_.reset();
  vertices_ = std::move(vertices);
  GeometryChanged();
}

// Sets the versions itself, because GeometryChanged() would scan the vertices and replace the
// given bounds.
void Mesh::SetVertices(std::vector<Vec2> vertices, Rect bounds) {
  cells_.reset();
  vertices_ = std::move(vertices);
  version_ = geometryVersion_ = NextVersion();
  bounds_ = vertices_.empty() ? Rect{} : bounds;
}

// The old positions must go, since vertices() builds its list only when vertices_ is empty. A null
// or empty cell list leaves no vertices and empty bounds. Colours and uvs stay as they were.
void Mesh::SetCellQuads(Cells cells, float cellSide, float scale, Rect bounds) {
  cells_ = std::move(cells);
  cellSide_ = cellSide;
  cellScale_ = scale;
  vertices_ = {};
  triangles_ = {};
  topology_ = Topology::Quads;
  version_ = geometryVersion_ = NextVersion();
  bounds_ = vertexCount() == 0 ? Rect{} : bounds;
}

void Mesh::MakeVertices() const {
  vertices_.resize(static_cast<size_t>(vertexCount()));
  for (int v = 0; v < vertexCount(); ++v) vertices_[v] = vertexAt(v);
}

std::span<Vec2> Mesh::mutableVertices() {
  // Positions edited one by one are positions of their own from now on.
  if (cells_) {
    // Must come before the reset: the positions are worked out from the cells.
    vertices();
    cells_.reset();
  }
  return vertices_;
}

void Mesh::SetColors(std::vector<Color32> colors) {
  quadColors_ = {};
  colors_ = std::move(colors);
  ColorsChanged();
}

void Mesh::SetColors(const std::vector<Color>& colors) {
  quadColors_ = {};
  colors_.resize(colors.size());
  for (size_t i = 0; i < colors.size(); ++i) colors_[i] = Color32::From(colors[i]);
  ColorsChanged();
}

void Mesh::SetQuadColors(std::vector<Color32> colors) {
  quadColors_ = std::move(colors);
  colors_ = {};
  ColorsChanged();
}

void Mesh::SetQuadColor(int quad, Color32 color) {
  if (quadColors_.empty()) {
    // Without quad colours the four vertices are set one by one, and SetColor drops those out of
    // range.
    for (int v = 4 * quad; v < 4 * quad + 4; ++v) SetColor(v, color.ToColor());
    return;
  }
  if (quad < 0 || quad >= static_cast<int>(quadColors_.size())) return;
  quadColors_[quad] = color;
  ColorsChanged();
}

void Mesh::SetUvs(std::vector<Vec2> uvs) {
  uvs_ = std::move(uvs);
  GeometryChanged();
}

void Mesh::SetTriangles(std::vector<int> triangles) {
  triangles_ = std::move(triangles);
  topology_ = Topology::Triangles;
  GeometryChanged();
}

void Mesh::SetQuads() {
  triangles_ = {};
  topology_ = Topology::Quads;
  GeometryChanged();
}

void Mesh::SetColor(int vertex, Color color) {
  const int count = vertexCount();
  if (vertex < 0 || vertex >= count) return;
  // A vertex that already shows its quad's colour leaves the compact form in place; a differing
  // colour expands the mesh to one colour per vertex.
  if (!quadColors_.empty()) {
    if (vertex / 4 < static_cast<int>(quadColors_.size()) && quadColors_[vertex / 4] == Color32::From(color)) {
      ColorsChanged();
      return;
    }
    mutableColors();
  }
  // Vertices that had no colour yet become white, matching what color32At() answered for them
  // before.
  if (colors_.size() < static_cast<size_t>(count)) colors_.resize(count, Color32{255, 255, 255, 255});
  colors_[vertex] = Color32::From(color);
  ColorsChanged();
}

void Mesh::MarkChanged() {
  GeometryChanged();
  ColorsChanged();
}

void Mesh::GeometryChanged() {
  version_ = geometryVersion_ = NextVersion();
  // Scanning vertices_ here would go wrong, as the list may not have been made yet and would look
  // like an empty mesh.
  if (cells_) return;  // bounds given with the cells
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  // Plain minimum and maximum, which the compiler runs several at a time.
  Vec2 low = vertices_[0], high = vertices_[0];
  for (const Vec2& v : vertices_) {
    low = {std::min(low.x, v.x), std::min(low.y, v.y)};
    high = {std::max(high.x, v.x), std::max(high.y, v.y)};
  }
  bounds_ = {low.x, low.y, high.x - low.x, high.y - low.y};
}

void Mesh::ColorsChanged() { version_ = colorsVersion_ = NextVersion(); }

}  // namespace engine
