/*
 * Holds the mesh arrays and stamps changes with version numbers, so a cache can tell stale
 * geometry from stale colours. A single recolour moves only version_ and is appended to
 * colorEdits_, which is emptied whenever the colours are replaced as a whole.
 */
#include "platform/mesh.h"

#include <atomic>

namespace engine {

uint64_t Mesh::NextVersion() {
  static std::atomic<uint64_t> counter{0};
  // The first number handed out is 1, so a cache field that starts at 0 matches no mesh state.
  return ++counter;
}

Color Mesh::colorAt(int vertex) const {
  return vertex >= 0 && vertex < static_cast<int>(colors_.size()) ? colors_[vertex] : Color::White();
}

Vec2 Mesh::uvAt(int vertex) const {
  return vertex >= 0 && vertex < static_cast<int>(uvs_.size()) ? uvs_[vertex] : Vec2{};
}

void Mesh::SetVertices(std::vector<Vec3> vertices) {
  vertices_ = std::move(vertices);
  GeometryChanged();
}

void Mesh::SetColors(std::vector<Color> colors) {
  colors_ = std::move(colors);
  ColorsReplaced();
}

void Mesh::SetUvs(std::vector<Vec2> uvs) {
  uvs_ = std::move(uvs);
  GeometryChanged();
}

void Mesh::SetTriangles(std::vector<int> triangles) {
  triangles_ = std::move(triangles);
  GeometryChanged();
}

void Mesh::SetColor(int vertex, Color color) {
  if (vertex < 0 || vertex >= static_cast<int>(vertices_.size())) return;
  // The colour list may be shorter than the vertex list. With 4 vertices and 1 colour, recolouring
  // vertex 2 first grows the list to 4, padded with the white that colorAt already reported for
  // them.
  if (colors_.size() < vertices_.size()) colors_.resize(vertices_.size(), Color::White());
  colors_[vertex] = color;
  version_ = NextVersion();
  // Past one edit per vertex a whole refresh is cheaper than replaying them.
  if (colorEdits_.size() >= vertices_.size()) {
    ColorsReplaced();
    return;
  }
  colorEdits_.push_back(vertex);
}

void Mesh::MarkChanged() {
  GeometryChanged();
  ColorsReplaced();
}

void Mesh::GeometryChanged() {
  version_ = geometryVersion_ = NextVersion();
  BoundsBuilder bounds;
  for (const Vec3& v : vertices_) bounds.Add(v.xy());
  bounds_ = bounds.rect();
}

void Mesh::ColorsReplaced() {
  version_ = colorsVersion_ = NextVersion();
  colorEdits_.clear();
}

}  // namespace engine
