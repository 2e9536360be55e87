#include "board/tile_quads.h"

void TileQuads::Write(engine::Vec2* vertices, int x, int y, float k) {
  const float cx = (x + 0.5f) * Tab::scale, cy = (y + 0.5f) * Tab::scale;
  const float h = Tab::scale * 0.5f * k;
  vertices[0] = {cx - h, cy - h};
  vertices[1] = {cx - h, cy + h};
  vertices[2] = {cx + h, cy + h};
  vertices[3] = {cx + h, cy - h};
}

void TileQuads::SetGeometry(engine::Mesh& mesh, std::vector<engine::Vec2> vertices) {
  if (mesh.topology() != engine::Mesh::Topology::Quads) mesh.SetQuads();
  mesh.SetVertices(std::move(vertices));
}
