#include "platform/ui/tiled_image.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Fraction(float value) { return value - std::floor(value); }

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
  // Sampling at offset + position: the pattern moves left and down as the offset grows.
  const float startX = rect.x - uvOffset_.x * tile, startY = rect.y - uvOffset_.y * tile;
  for (float ty = startY; ty < rect.yMax(); ty += tile) {
    const float y0 = std::max(ty, rect.y), y1 = std::min(ty + tile, rect.yMax());
    for (float tx = startX; tx < rect.xMax(); tx += tile) {
      const float x0 = std::max(tx, rect.x), x1 = std::min(tx + tile, rect.xMax());
      if (x1 <= x0 || y1 <= y0) continue;
      const Rect uv{(x0 - tx) / tile, (ty + tile - y1) / tile, (x1 - x0) / tile, (y1 - y0) / tile};
      mesh.AddQuad({x0, y0, x1 - x0, y1 - y0}, uv, vertexColor());
    }
  }
}

}  // namespace engine
