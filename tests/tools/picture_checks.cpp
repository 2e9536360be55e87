/*
 * Judges a colour and grey picture pair and reports the first problem found. Sizes come first
 * because the pixel loop reads both images at the same coordinates; the colour count comes last.
 */
#include "picture_checks.h"

#include <cstdlib>
#include <set>
#include <tuple>

std::string PairProblems(const RgbaImage& color, const RgbaImage& gray) {
  if (color.width != color.height) return "the colour image is not square";
  if (gray.width != color.width || gray.height != color.height) return "the two images differ in size";
  bool anyCell = false;
  for (int y = 0; y < color.height; ++y) {
    for (int x = 0; x < color.width; ++x) {
      const auto c = color.At(x, y);
      const auto g = gray.At(x, y);
      const std::string where = " at " + std::to_string(x) + "," + std::to_string(y);
      if (c.a != 0 && c.a != 255) return "half-transparent colour pixel" + where;
      if (g.a != c.a) return "grey alpha differs from colour alpha" + where;
      // The colour values behind transparent pixels are ignored, here as in CountColors.
      if (c.a == 0) continue;
      anyCell = anyCell || !(c.r == 255 && c.g == 255 && c.b == 255);
      // Integer division rounds down: (30, 120, 200) gives 102210 / 1000 = 102, and a grey of 103
      // would fail.
      const int luma = (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
      if (g.r != g.g || g.g != g.b || g.r != luma) return "grey pixel is not the colour's grey level" + where;
    }
  }
  if (!anyCell) return "no cell: every pixel is transparent or white";
  const int colors = CountColors(color);
  if (colors > kMaxColors) return std::to_string(colors) + " colours, more than " + std::to_string(kMaxColors);
  return {};
}

int CountColors(const RgbaImage& image) {
  std::set<std::tuple<int, int, int>> colors;
  for (const auto& p : image.pixels) {
    if (p.a != 0) colors.emplace(p.r, p.g, p.b);
  }
  return static_cast<int>(colors.size());
}

std::filesystem::path AssetsUnderTest() {
  // A variable that is set but empty counts as unset.
  if (const char* made = std::getenv("TESSERA_ASSETS_UNDER_TEST"); made && *made) return made;
  return std::filesystem::path(TESSERA_SOURCE_DIR) / "assets";
}
