#include "platform/ui/font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/images/texture.h"
#include "platform/storage/assets.h"

namespace engine {
namespace {

// A build that ships its fonts (the web build's) has them in the assets;
// elsewhere they are Debian's fonts-dejavu-core.
std::string FontPath(const char* file) {
  const std::filesystem::path shipped = Assets::Path(std::string("fonts/") + file);
  std::error_code error;
  if (std::filesystem::is_regular_file(shipped, error)) return shipped.string();
  return std::string("/usr/share/fonts/truetype/dejavu/") + file;
}
// Small to start: a size often draws only a few glyphs (the digits of a
// palette), and every atlas also has its copy on the graphics side.
constexpr int kFirstAtlasSide = 64;
constexpr int kMaxAtlasSide = 4096;
constexpr int kPadding = 2;  // keeps neighbours out of bilinear sampling

bool EnsureTtf() {
  static const bool ready = [] {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    Log::Error(std::string("text: SDL_ttf could not start: ") + TTF_GetError());
    return false;
  }();
  return ready;
}

// Invalid bytes become U+FFFD so broken text still shows where it breaks.
std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + extra >= s.size()) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cont = static_cast<unsigned char>(s[i + k]);
      if ((cont & 0xC0) != 0x80) valid = false;
      c = (c << 6) | (cont & 0x3F);
    }
    out.push_back(valid ? c : U'\uFFFD');
    i += valid ? extra + 1 : 1;
  }
  return out;
}

}  // namespace

struct Font::Glyph {
  int advance = 0;
  int offsetX = 0;  // bitmap left edge from the pen
  int top = 0;      // bitmap top edge above the baseline
  int width = 0, height = 0;
  int atlasX = 0, atlasY = 0;  // from the atlas's top-left
};

struct Font::Line {
  size_t begin = 0, end = 0;  // code points, trailing spaces excluded
  float width = 0;
};

// One open face of the file for every pixel size, set to the size asked
// for: a face opened per size would keep its own copy of the file's tables
// (a few hundred kilobytes each). Glyphs and kerning are kept per size, so
// the size changes only when a size meets a glyph or a pair first.
struct Font::SharedTtf {
  TTF_Font* ttf = nullptr;
  int size = 0;

  ~SharedTtf() {
    if (ttf) TTF_CloseFont(ttf);
  }

  TTF_Font* At(const std::string& path, int pixelSize) {
    if (!ttf) {
      ttf = TTF_OpenFont(path.c_str(), pixelSize);
      if (!ttf) return nullptr;
      TTF_SetFontHinting(ttf, TTF_HINTING_LIGHT);
      size = pixelSize;
    }
    if (size != pixelSize) {
      if (TTF_SetFontSize(ttf, pixelSize) != 0) return nullptr;
      size = pixelSize;
    }
    return ttf;
  }
};

struct Font::SizedFace {
  SharedTtf* shared = nullptr;
  const std::string* path = nullptr;
  int pixelSize = 0;
  bool open = false;
  int ascent = 0, height = 0, lineSkip = 0;
  std::unordered_map<char32_t, Glyph> glyphs;
  std::unordered_map<uint64_t, int> kerning;  // by the pair's two code points
  Texture atlas;
  uint64_t generation = 1;
  int shelfX = 0, shelfY = 0, shelfHeight = 0;  // the shelf being filled, from the top
  bool atlasFullLogged = false;

  TTF_Font* Ttf() const { return open ? shared->At(*path, pixelSize) : nullptr; }

  int Kerning(char32_t previous, char32_t c) {
    if (!previous || !open) return 0;
    const uint64_t pair = static_cast<uint64_t>(previous) << 32 | c;
    if (auto it = kerning.find(pair); it != kerning.end()) return it->second;
    TTF_Font* ttf = Ttf();
    const int value = ttf ? TTF_GetFontKerningSizeGlyphs32(ttf, previous, c) : 0;
    kerning.emplace(pair, value);
    return value;
  }

  const Glyph& Get(char32_t c) {
    auto it = glyphs.find(c);
    if (it != glyphs.end()) return it->second;
    return glyphs.emplace(c, Render(c)).first->second;
  }

  Glyph Render(char32_t c) {
    Glyph glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    TTF_Font* ttf = Ttf();
    if (!ttf || TTF_GlyphMetrics32(ttf, c, &minX, &maxX, &minY, &maxY, &glyph.advance) != 0) return glyph;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(ttf, c, SDL_Color{255, 255, 255, 255});
    if (!rendered) return glyph;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return glyph;
    // The surface starts at the line's top and at the pen (or the glyph's
    // left edge when it reaches back); crop it to the inked pixels.
    const auto* px = static_cast<const uint8_t*>(rgba->pixels);
    int x0 = rgba->w, x1 = -1, y0 = rgba->h, y1 = -1;
    for (int y = 0; y < rgba->h; ++y) {
      for (int x = 0; x < rgba->w; ++x) {
        if (px[y * rgba->pitch + x * 4 + 3] == 0) continue;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    }
    if (x1 >= x0 && Place(x1 - x0 + 1, y1 - y0 + 1, glyph)) {
      glyph.offsetX = x0 + std::min(0, minX);
      glyph.top = ascent - y0;
      uint8_t* dst = atlas.data();
      for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
          uint8_t* d = dst + (static_cast<size_t>(glyph.atlasY + y) * atlas.width() + glyph.atlasX + x) * 4;
          d[0] = d[1] = d[2] = 255;
          d[3] = px[(y0 + y) * rgba->pitch + (x0 + x) * 4 + 3];
        }
      }
      atlas.MarkChanged();
    }
    SDL_FreeSurface(rgba);
    return glyph;
  }

  // Finds room on a shelf, growing the atlas when it is full.
  bool Place(int w, int h, Glyph& glyph) {
    while (true) {
      if (shelfX + w + kPadding > atlas.width()) {
        shelfY += shelfHeight;
        shelfX = 0;
        shelfHeight = 0;
      }
      if (w + kPadding <= atlas.width() && shelfY + h + kPadding <= atlas.height()) break;
      if (!Grow()) {
        if (!atlasFullLogged) Log::Warning("text: glyph atlas is full; some characters are not drawn");
        atlasFullLogged = true;
        return false;
      }
    }
    glyph.width = w;
    glyph.height = h;
    glyph.atlasX = shelfX + kPadding;
    glyph.atlasY = shelfY + kPadding;
    shelfX += w + kPadding;
    shelfHeight = std::max(shelfHeight, h + kPadding);
    return true;
  }

  // Doubles the atlas keeping every glyph at its pixel place; uvs change.
  bool Grow() {
    if (atlas.width() >= kMaxAtlasSide && atlas.height() >= kMaxAtlasSide) return false;
    const int w = atlas.height() > atlas.width() ? atlas.width() * 2 : atlas.width();
    const int h = atlas.height() > atlas.width() ? atlas.height() : atlas.height() * 2;
    Texture bigger(w, h);
    for (int y = 0; y < atlas.height(); ++y) {
      std::memcpy(bigger.data() + static_cast<size_t>(y) * w * 4,
                  atlas.TopDownRgba() + static_cast<size_t>(y) * atlas.width() * 4,
                  static_cast<size_t>(atlas.width()) * 4);
    }
    bigger.filter = FilterMode::Bilinear;
    atlas = std::move(bigger);
    ++generation;
    return true;
  }
};

Font* Font::Default(bool bold) {
  static std::unique_ptr<Font> regular = Load(FontPath("DejaVuSans.ttf"));
  static std::unique_ptr<Font> boldFace = Load(FontPath("DejaVuSans-Bold.ttf"));
  return bold ? boldFace.get() : regular.get();
}

std::unique_ptr<Font> Font::Load(const std::string& path) {
  if (!EnsureTtf()) return nullptr;
  TTF_Font* probe = TTF_OpenFont(path.c_str(), 16);
  if (!probe) {
    Log::Error("text: cannot open font " + path + ": " + TTF_GetError());
    return nullptr;
  }
  TTF_CloseFont(probe);
  return std::unique_ptr<Font>(new Font(path));
}

Font::Font(std::string path) : path_(std::move(path)), shared_(std::make_unique<SharedTtf>()) {}
Font::~Font() = default;

Font::SizedFace& Font::Face(int pixelSize) {
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  auto& slot = faces_[pixelSize];
  if (!slot) {
    slot = std::make_unique<SizedFace>();
    slot->shared = shared_.get();
    slot->path = &path_;
    slot->pixelSize = pixelSize;
    if (TTF_Font* ttf = shared_->At(path_, pixelSize)) {
      slot->open = true;
      slot->ascent = TTF_FontAscent(ttf);
      slot->height = TTF_FontHeight(ttf);
      slot->lineSkip = TTF_FontLineSkip(ttf);
    } else {
      Log::Error("text: cannot open font " + path_ + " at size " + std::to_string(pixelSize));
    }
    slot->atlas = Texture(kFirstAtlasSide, kFirstAtlasSide);
    slot->atlas.filter = FilterMode::Bilinear;
  }
  return *slot;
}

int Font::LineHeight(int pixelSize) { return Face(pixelSize).lineSkip; }
const Texture* Font::Atlas(int pixelSize) { return &Face(pixelSize).atlas; }
uint64_t Font::AtlasGeneration(int pixelSize) { return Face(pixelSize).generation; }

// Greedy word wrap: a line breaks after its last space before it gets too
// wide, else after the last '/' of a word too wide for it (a path breaks
// between its folders), else inside the word. wrapWidth 0 breaks only at
// '\n'. Trailing spaces do not count towards a line's width.
std::vector<Font::Line> Font::BreakLines(SizedFace& face, const std::u32string& text, float wrapWidth) {
  std::vector<Line> lines;
  size_t begin = 0;
  float pen = 0;
  char32_t previous = 0;
  Line ink{0, 0, 0};          // the line up to its last inked code point
  Line beforeSpace{0, 0, 0};  // `ink` when the last space was met
  size_t afterSpace = std::u32string::npos;
  auto startLine = [&](size_t at) {
    begin = at;
    pen = 0;
    previous = 0;
    ink = {at, at, 0};
    afterSpace = std::u32string::npos;
  };
  auto advance = [&](size_t i) {
    pen += face.Kerning(previous, text[i]) + face.Get(text[i]).advance;
    previous = text[i];
  };
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == U'\n') {
      lines.push_back(ink);
      startLine(i + 1);
      continue;
    }
    const char32_t c = text[i];
    if (c == U' ') {
      beforeSpace = ink;
      afterSpace = i + 1;
      advance(i);
      continue;
    }
    const float next = pen + face.Kerning(previous, c) + face.Get(c).advance;
    if (wrapWidth > 0 && next > wrapWidth && i > begin) {
      const bool atSpace = afterSpace != std::u32string::npos && beforeSpace.end > begin;
      lines.push_back(atSpace ? beforeSpace : ink);
      startLine(atSpace ? afterSpace : i);
      for (size_t k = begin; k < i; ++k) advance(k);  // the word carried over
      ink = {begin, i, pen};
    }
    advance(i);
    ink = {begin, i + 1, pen};
    if (c == U'/') {  // the slash stays on the line it ends
      beforeSpace = ink;
      afterSpace = i + 1;
    }
  }
  return lines;
}

TextLayout Font::Layout(std::string_view text, const TextLayoutSettings& settings) {
  SizedFace& face = Face(settings.pixelSize);
  const std::u32string codes = DecodeUtf8(text);
  const std::vector<Line> lines = BreakLines(face, codes, settings.wrap ? settings.box.width : 0);

  TextLayout layout;
  layout.lineCount = static_cast<int>(lines.size());
  const int step = static_cast<int>(std::lround(face.lineSkip * settings.lineSpacing));
  const float height = lines.empty() ? 0 : static_cast<float>((layout.lineCount - 1) * step + face.height);
  float widest = 0;
  for (const Line& l : lines) widest = std::max(widest, l.width);
  layout.size = {widest, height};

  const int column = static_cast<int>(settings.alignment) % 3;  // left, centre, right
  const int row = static_cast<int>(settings.alignment) / 3;     // upper, middle, lower
  const Rect& box = settings.box;
  const float top = row == 0 ? box.yMax() : row == 1 ? box.y + (box.height + height) / 2 : box.y + height;
  float lineTop = std::round(top);
  const Texture& atlas = face.atlas;
  for (const Line& l : lines) {
    float pen = column == 0 ? box.x : column == 1 ? box.x + (box.width - l.width) / 2 : box.xMax() - l.width;
    pen = std::round(pen);
    const float baseline = lineTop - face.ascent;
    char32_t previous = 0;
    for (size_t i = l.begin; i < l.end; ++i) {
      const Glyph& g = face.Get(codes[i]);
      pen += face.Kerning(previous, codes[i]);
      previous = codes[i];
      if (g.width > 0) {
        const float w = static_cast<float>(g.width), h = static_cast<float>(g.height);
        layout.quads.push_back({{pen + g.offsetX, baseline + g.top - h, w, h},
                                {static_cast<float>(g.atlasX), static_cast<float>(g.atlasY), w, h}});
      }
      pen += g.advance;
    }
    lineTop -= step;
  }
  // Every glyph was rendered while breaking lines, so the atlas size is final.
  for (GlyphQuad& q : layout.quads) {
    q.uv = {q.uv.x / atlas.width(), q.uv.y / atlas.height(), q.uv.width / atlas.width(), q.uv.height / atlas.height()};
  }
  layout.atlas = &atlas;
  layout.atlasGeneration = face.generation;
  return layout;
}

}  // namespace engine
