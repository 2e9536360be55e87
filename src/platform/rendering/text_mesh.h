#pragma once
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/rendering/world_renderable.h"

namespace engine {

struct TextLayout;

// A text label in the world, centred on its object, such as the number on
// a board cell. It is laid out at its size on screen under the camera (in
// size buckets, so a pinch zoom does not fill an atlas per pixel size) and
// only while it is drawn; labels with the same text and size share one
// layout and every label shares the font's atlas, so thousands stay cheap.
class TextMesh : public WorldRenderable {
 public:
  float size = 0.5f;  // world units: the height of the font's em
  Color color = Color::Black();
  bool bold = false;

  // Below this many pixels a label is unreadable and not drawn.
  static constexpr int kMinPixelSize = 4;

  const std::string& text() const { return text_; }
  void SetText(std::string text);

  Rect WorldBounds() const override;
  void Draw(DrawContext& context, const Camera& camera) override;

  // The pixel size a label is laid out at when it should be `pixelSize` tall.
  static int BucketFor(int pixelSize);

 private:
  float worldSize() const;

  std::string text_;
  std::shared_ptr<const TextLayout> layout_;
  int layoutPixelSize_ = 0;
};

}  // namespace engine
