#pragma once
#include <span>
#include <vector>

#include "platform/core/math.h"

namespace engine {

class Texture;

// A vertex in screen pixels (origin bottom-left, y up) with a colour that
// multiplies the texture, and texture coordinates in 0..1 (v = 0 at the top
// row of the texture's stored image, as image files store it).
struct DrawVertex {
  Vec2 position;
  Color color;
  Vec2 uv;
};

// What the renderer offers to everything that draws: triangles, optionally
// textured, and a stack of clip rectangles.
class DrawContext {
 public:
  virtual ~DrawContext() = default;
  virtual void DrawTriangles(const Texture* texture, std::span<const DrawVertex> vertices,
                             std::span<const int> indices) = 0;
  // The whole texture over an axis-aligned screen rectangle, sampled as its
  // filter says and multiplied by `tint`: two triangles, unless the
  // renderer has a faster way to copy an image.
  virtual void DrawTexturedRect(const Texture* texture, const Rect& screenRect, Color tint);
  // Clips to `screenRect` intersected with the current clip until PopClip.
  virtual void PushClip(const Rect& screenRect) = 0;
  virtual void PopClip() = 0;
};

// Something drawn after every camera, over the world: the UI canvases.
class OverlayPass {
 public:
  virtual ~OverlayPass() = default;
  virtual int overlayOrder() const = 0;  // lower draws first
  virtual void DrawOverlay(DrawContext& context) = 0;

  static void Add(OverlayPass* pass);
  static void Remove(OverlayPass* pass);
  static std::vector<OverlayPass*> Sorted();
};

}  // namespace engine
