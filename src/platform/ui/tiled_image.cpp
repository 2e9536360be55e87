#include "platform/ui/tiled_image.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Fraction(float value) { return value - std::floor(value); }
float Unit(float value) { return std::clamp(value, 0.0f, 1.0f); }

}  // namespace

void TiledImage::SetTexture(std::shared_ptr<const Texture> texture) {
  texture_ = std::move(texture);
  SetDirty();
}

void TiledImage::SetUvOffset(Vec2 offset) {
  // Only the fraction shows; keeping it small keeps the floats exact for hours.
  Change(uvOffset_, Vec2{Fraction(offset.x), Fraction(offset.y)});
}

void TiledImage::SetTileSize(float size) { Change(tileSize_, std::max(size, 1.0f)); }

void TiledImage::BuildMesh(UiMesh& mesh, const Rect& rect, float) {
  if (rect.width <= 0 || rect.height <= 0) return;
  const float tile = tileSize_;
  const Color color = vertexColor();
  // Sampling at offset + position: the pattern moves left and down as the offset grows.
  const float startX = rect.x - uvOffset_.x * tile, startY = rect.y - uvOffset_.y * tile;
  for (float ty = startY; ty < rect.yMax(); ty += tile) {
    const float y0 = std::max(ty, rect.y), y1 = std::min(ty + tile, rect.yMax());
    for (float tx = startX; tx < rect.xMax(); tx += tile) {
      const float x0 = std::max(tx, rect.x), x1 = std::min(tx + tile, rect.xMax());
      if (x1 <= x0 || y1 <= y0) continue;
      // Each corner's uv on its own, kept within 0..1: the renderer refuses
      // a whole mesh for a coordinate a rounding step past the edge.
      const float u0 = Unit((x0 - tx) / tile), u1 = Unit((x1 - tx) / tile);
      const float vTop = Unit((ty + tile - y1) / tile), vBottom = Unit((ty + tile - y0) / tile);
      const int first = static_cast<int>(mesh.vertices.size());
      mesh.AddVertex({x0, y0}, {u0, vBottom}, color);
      mesh.AddVertex({x0, y1}, {u0, vTop}, color);
      mesh.AddVertex({x1, y1}, {u1, vTop}, color);
      mesh.AddVertex({x1, y0}, {u1, vBottom}, color);
      mesh.AddTriangle(first, first + 1, first + 2);
      mesh.AddTriangle(first, first + 2, first + 3);
    }
  }
}

}  // namespace engine
