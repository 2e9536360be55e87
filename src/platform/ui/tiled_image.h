#pragma once
#include <memory>

#include "platform/ui/graphic.h"

namespace engine {

// A texture repeated across the rect in tiles of tileSize canvas units,
// shifted by uvOffset (in tiles: 1 moves the pattern by one whole tile), as
// a repeating material's texture offset does. The renderer cannot wrap
// texture coordinates, so the mesh is cut at the tile edges instead.
class TiledImage : public Graphic {
 public:
  void SetTexture(std::shared_ptr<const Texture> texture);
  const Texture* texture() const override { return texture_.get(); }
  Vec2 uvOffset() const { return uvOffset_; }
  void SetUvOffset(Vec2 offset);
  float tileSize() const { return tileSize_; }
  void SetTileSize(float size);

 protected:
  void BuildMesh(UiMesh& mesh, const Rect& rect, float pixelScale) override;

 private:
  std::shared_ptr<const Texture> texture_;
  Vec2 uvOffset_;
  float tileSize_ = 256;
};

}  // namespace engine
