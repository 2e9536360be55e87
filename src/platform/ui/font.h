#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"

namespace engine {

class Texture;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

struct TextLayoutSettings {
  int pixelSize = 16;
  Rect box;           // window pixels, y up; the text is aligned inside it
  bool wrap = false;  // break lines at box.width
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;  // times the font's line height
};

// One glyph to draw: where (pixels, in the box's space) and which part of
// the atlas (v0 at the top edge, as UiMesh wants).
struct GlyphQuad {
  Rect position;
  Rect uv;
};

struct TextLayout {
  std::vector<GlyphQuad> quads;
  Vec2 size;  // pixels: the widest line by the height of all lines
  int lineCount = 0;
  const Texture* atlas = nullptr;
  uint64_t atlasGeneration = 0;  // the uvs hold while the atlas keeps it
};

// A TrueType face drawn through SDL_ttf. Each whole pixel size has its own
// glyph atlas, filled as glyphs are first used, so text laid out at its real
// size on screen stays crisp. Main thread only.
class Font {
 public:
  // DejaVu Sans (regular or bold), loaded on first use; null when it is
  // missing, after one log line.
  static Font* Default(bool bold = false);
  // A face from a file; null, after one log line, when it cannot be read.
  static std::unique_ptr<Font> Load(const std::string& path);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Sizes outside this range are clamped.
  static constexpr int kMinPixelSize = 1;
  static constexpr int kMaxPixelSize = 400;

  int LineHeight(int pixelSize);
  TextLayout Layout(std::string_view text, const TextLayoutSettings& settings);

  const Texture* Atlas(int pixelSize);
  // Changes when the atlas of that size grows and earlier uvs no longer hold.
  uint64_t AtlasGeneration(int pixelSize);

 private:
  struct SharedTtf;
  struct SizedFace;
  struct Glyph;
  struct Line;

  explicit Font(std::string path);
  SizedFace& Face(int pixelSize);
  std::vector<Line> BreakLines(SizedFace& face, const std::u32string& text, float wrapWidth);

  std::string path_;
  std::unique_ptr<SharedTtf> shared_;  // outlives the faces that use it
  std::unordered_map<int, std::unique_ptr<SizedFace>> faces_;
};

}  // namespace engine
