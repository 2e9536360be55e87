/*
 * Builds UI geometry and caches it per graphic. Mesh hands back the stored mesh until the rect,
 * the pixel scale (where it matters), the dirty flag or MeshStale calls for a rebuild, and then
 * BuildMesh refills it through the UiMesh helpers, which grow the bounds vertex by vertex.
 */
#include "platform/ui/graphic.h"

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void UiMesh::Clear() {
  vertices.clear();
  indices.clear();
  bounds = {};
}

void UiMesh::AddVertex(Vec2 position, Vec2 uv, Color color) {
  if (vertices.empty()) {
    // The first vertex replaces the empty bounds, which would otherwise pull in the origin. Adding
    // (10, 20) then (30, 50) gives x 10, y 20, width 20, height 30.
    bounds = {position.x, position.y, 0, 0};
  } else {
    const float x0 = std::min(bounds.x, position.x), y0 = std::min(bounds.y, position.y);
    const float x1 = std::max(bounds.xMax(), position.x), y1 = std::max(bounds.yMax(), position.y);
    bounds = {x0, y0, x1 - x0, y1 - y0};
  }
  vertices.push_back({position, color, uv});
}

void UiMesh::AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }

void UiMesh::AddQuad(const Rect& p, const Rect& uv, Color color) {
  // Indices are relative to the vertices already present: with 4 in the mesh, the triangles are 4,
  // 5, 6 and 4, 6, 7.
  const int first = static_cast<int>(vertices.size());
  // Positions go up while v goes down, so the bottom corners take uv.yMax().
  AddVertex({p.x, p.y}, {uv.x, uv.yMax()}, color);
  AddVertex({p.x, p.yMax()}, {uv.x, uv.y}, color);
  AddVertex({p.xMax(), p.yMax()}, {uv.xMax(), uv.y}, color);
  AddVertex({p.xMax(), p.y}, {uv.xMax(), uv.yMax()}, color);
  AddTriangle(first, first + 1, first + 2);
  AddTriangle(first, first + 2, first + 3);
}

void Graphic::Awake() { rectTransform_ = RequireRectTransform(gameObject()); }

RectTransform* Graphic::rectTransform() const {
  if (!rectTransform_) rectTransform_ = gameObject()->GetComponent<RectTransform>();
  return rectTransform_;
}

void Graphic::SetColor(Color color) { Change(color_, color); }
void Graphic::SetTint(Color tint) { Change(tint_, tint); }

bool Graphic::MeshCurrent(const Rect& rect, float pixelScale) const {
  return !dirty_ && rect == builtRect_ && (!dependsOnPixelScale() || pixelScale == builtScale_) && !MeshStale();
}

const UiMesh& Graphic::Mesh(const Rect& rect, float pixelScale) {
  if (!MeshCurrent(rect, pixelScale)) {
    mesh_.Clear();
    BuildMesh(mesh_, rect, pixelScale);
    builtRect_ = rect;
    builtScale_ = pixelScale;
    dirty_ = false;
  }
  return mesh_;
}

}  // namespace engine
