/*
 * Hands a mesh new vertices and bounds, switching it to quads first when needed.
 */
#include "board/tile_quads.h"

void TileQuads::SetGeometry(engine::Mesh& mesh, std::vector<engine::Vec2> vertices, engine::Rect bounds) {
  if (mesh.topology() != engine::Mesh::Topology::Quads) mesh.SetQuads();
  mesh.SetVertices(std::move(vertices), bounds);
}
