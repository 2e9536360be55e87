#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math.h"

namespace engine {

// Triangles in an object's local space: positions (z is ignored by the 2D
// cameras), a colour per vertex, optional texture coordinates and indices,
// three per triangle. Every change takes a fresh number from a counter shared
// by all meshes, so a renderer's cache never mistakes one state for another.
//
// Boards recolour a few cells at a time out of thousands, so SetColor is
// recorded as an edit that renderers apply to their caches without
// touching the rest of the mesh.
class Mesh {
 public:
  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<Vec2>& uvs() const { return uvs_; }
  const std::vector<int>& triangles() const { return triangles_; }
  // A vertex without a colour of its own is white; one without uv is at 0, 0.
  Color colorAt(int vertex) const;
  Vec2 uvAt(int vertex) const;

  void SetVertices(std::vector<Vec3> vertices);
  void SetColors(std::vector<Color> colors);
  void SetUvs(std::vector<Vec2> uvs);
  void SetTriangles(std::vector<int> triangles);
  // Recolours one vertex; out-of-range indices are ignored.
  void SetColor(int vertex, Color color);

  // In-place bulk edits; call MarkChanged() afterwards.
  std::span<Vec3> mutableVertices() { return vertices_; }
  std::span<Color> mutableColors() { return colors_; }
  // Everything may have changed: every cache starts over.
  void MarkChanged();

  // Bounds of the vertices in local x, y.
  Rect bounds() const { return bounds_; }

  uint64_t version() const { return version_; }  // any change
  uint64_t geometryVersion() const { return geometryVersion_; }  // vertices, uvs or triangles
  uint64_t colorsVersion() const { return colorsVersion_; }  // colours replaced as a whole
  // Vertices recoloured one by one since colorsVersion() last changed, oldest first.
  std::span<const int> colorEdits() const { return colorEdits_; }

 private:
  static uint64_t NextVersion();
  void GeometryChanged();
  void ColorsReplaced();

  std::vector<Vec3> vertices_;
  std::vector<Color> colors_;
  std::vector<Vec2> uvs_;
  std::vector<int> triangles_;
  std::vector<int> colorEdits_;
  Rect bounds_;
  uint64_t version_ = NextVersion();
  uint64_t geometryVersion_ = version_;
  uint64_t colorsVersion_ = version_;
};

}  // namespace engine
