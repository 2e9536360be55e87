#include "board/tile_quads.h"

void TileQuads::Write(engine::Vec3* vertices, int* triangles, int b, int x, int y, float k) {
  const float cx = (x + 0.5f) * Tab::scale, cy = (y + 0.5f) * Tab::scale;
  const float h = Tab::scale * 0.5f * k;
  vertices[0] = {cx - h, cy - h, 0};
  vertices[1] = {cx - h, cy + h, 0};
  vertices[2] = {cx + h, cy + h, 0};
  vertices[3] = {cx + h, cy - h, 0};
  const int order[6] = {0, 3, 1, 3, 2, 1};
  for (int i = 0; i < 6; ++i) triangles[i] = b + order[i];
}

// Triangles first: a mesh measures its bounds on every geometry change,
// and with no vertices yet that costs nothing.
void TileQuads::SetGeometry(engine::Mesh& mesh, std::vector<engine::Vec3> vertices, std::vector<int> triangles) {
  mesh.SetVertices({});
  mesh.SetTriangles(std::move(triangles));
  mesh.SetVertices(std::move(vertices));
}
