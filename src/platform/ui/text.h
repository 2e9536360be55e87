#pragma once
#include <string>

#include "platform/ui/font.h"
#include "platform/ui/graphic.h"

namespace engine {

// A UI label. Laid out at its real size on screen (fontSize canvas units
// times the canvas scale, in whole pixels) so it stays crisp at every window
// size; the layout is redone only when the text, its settings, its rect or
// the window scale change, and only while it is drawn.
class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  float fontSize() const { return fontSize_; }  // canvas units
  void SetFontSize(float size);
  bool bold() const { return bold_; }
  void SetBold(bool bold);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment);
  bool wrap() const { return wrap_; }  // break lines at the rect's width
  void SetWrap(bool wrap);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);

  // The size the text wants, in canvas units: the widest line unwrapped, and
  // the height of all lines when wrapped at the current rect width.
  float preferredWidth();
  float preferredHeight();

  const Texture* texture() const override { return atlas_; }
  bool snapsToPixels() const override { return true; }

 protected:
  void BuildMesh(UiMesh& mesh, const Rect& rect, float pixelScale) override;
  bool dependsOnPixelScale() const override { return true; }
  bool MeshStale() const override;

 private:
  Font* font() const { return Font::Default(bold_); }
  static float PixelScale();
  int PixelSize(float pixelScale) const;
  TextLayoutSettings Settings(const Rect& rect, float pixelScale) const;

  std::string text_;
  float fontSize_ = 40;
  bool bold_ = false;
  TextAnchor alignment_ = TextAnchor::MiddleCenter;
  bool wrap_ = true;
  float lineSpacing_ = 1;
  const Texture* atlas_ = nullptr;
  int builtPixelSize_ = 0;
  uint64_t builtGeneration_ = 0;
};

}  // namespace engine
