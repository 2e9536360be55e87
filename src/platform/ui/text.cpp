/*
 * Lays text out in real pixels and hands the result back in canvas units. Settings multiplies
 * sizes by the pixel scale for the font, and the preferred sizes and BuildMesh divide by the same
 * scale afterwards. BuildMesh also records which atlas generation its glyphs came from, which
 * MeshStale later compares with the font's current one.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/rendering/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void Text::SetText(std::string text) { Change(text_, text); }
void Text::SetFontSize(float size) { Change(fontSize_, std::max(size, 0.f)); }
void Text::SetBold(bool bold) { Change(bold_, bold); }
void Text::SetAlignment(TextAnchor alignment) { Change(alignment_, alignment); }
void Text::SetWrap(bool wrap) { Change(wrap_, wrap); }
void Text::SetLineSpacing(float spacing) { Change(lineSpacing_, spacing); }

float Text::PixelScale() { return Canvas::ScaleForScreen(Screen::width(), Screen::height()); }

int Text::PixelSize(float pixelScale) const {
  // A font size of 40 at scale 1.33 is 53.2 and becomes 53 pixels; the clamp keeps very small or
  // large results within what Font accepts.
  return std::clamp(static_cast<int>(std::lround(fontSize_ * pixelScale)), Font::kMinPixelSize, Font::kMaxPixelSize);
}

TextLayoutSettings Text::Settings(const Rect& rect, float pixelScale) const {
  TextLayoutSettings s;
  s.pixelSize = PixelSize(pixelScale);
  s.box = {rect.x * pixelScale, rect.y * pixelScale, rect.width * pixelScale, rect.height * pixelScale};
  s.wrap = wrap_;
  s.alignment = alignment_;
  s.lineSpacing = lineSpacing_;
  return s;
}

float Text::preferredWidth() {
  Font* f = font();
  if (!f) return 0;
  const float scale = PixelScale();
  TextLayoutSettings s = Settings({}, scale);
  // The box passed here is empty, so wrapping has to be off for the lines to keep their full
  // width.
  s.wrap = false;
  return f->Layout(text_, s).size.x / scale;
}

float Text::preferredHeight() {
  Font* f = font();
  if (!f) return 0;
  const float scale = PixelScale();
  const RectTransform* rt = rectTransform();
  return f->Layout(text_, Settings(rt ? rt->rect() : Rect{}, scale)).size.y / scale;
}

bool Text::MeshStale() const {
  Font* f = font();
  // builtPixelSize_ is 0 until a mesh with text has been built, so there is nothing to compare
  // before that.
  return f && builtPixelSize_ > 0 && f->AtlasGeneration(builtPixelSize_) != builtGeneration_;
}

void Text::BuildMesh(UiMesh& mesh, const Rect& rect, float pixelScale) {
  Font* f = font();
  // Cleared before the early return, so texture() gives null when no glyphs are built.
  atlas_ = nullptr;
  if (!f || text_.empty() || pixelScale <= 0) return;
  const TextLayoutSettings settings = Settings(rect, pixelScale);
  const TextLayout layout = f->Layout(text_, settings);
  atlas_ = layout.atlas;
  builtPixelSize_ = settings.pixelSize;
  builtGeneration_ = layout.atlasGeneration;
  const Color c = vertexColor();
  for (const GlyphQuad& q : layout.quads) {
    const Rect& p = q.position;
    mesh.AddQuad({p.x / pixelScale, p.y / pixelScale, p.width / pixelScale, p.height / pixelScale}, q.uv, c);
  }
}

}  // namespace engine
