/*
 * Draws a symbol for each number from geometry alone, with smoothed edges. For splits the number
 * into shape, style and dots; Coverage samples points through InSymbol, which combines scaled
 * copies of InShape, and yields one byte per pixel. Sprite and AtlasFor put those bytes in the
 * alpha of white pixels and keep the textures in function-local statics, so a request already
 * covered is not drawn again.
 */
#include "services/number_symbols.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <span>

#include "platform/images/texture.h"

namespace {

struct P {
  float x, y;
};

bool InPolygon(P p, std::span<const P> polygon) {
  bool inside = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const P a = polygon[i], b = polygon[j];
    // The first test holds only when the edge crosses the height of p, so a.y and b.y differ and
    // the division cannot be by zero. Each crossing to the right of p flips the result: an odd
    // number means inside.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

std::vector<P> Regular(int corners, float radius, float turnDegrees) {
  std::vector<P> points;
  for (int i = 0; i < corners; ++i) {
    const float a = (turnDegrees + 360.f * i / corners) * std::numbers::pi_v<float> / 180;
    points.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return points;
}

std::vector<P> Star() {
  std::vector<P> points;
  for (int i = 0; i < 10; ++i) {
    const float a = (90 + 36.f * i) * std::numbers::pi_v<float> / 180;
    // Tips and notches alternate every 36 degrees, beginning with a tip at the top.
    const float r = i % 2 == 0 ? 0.95f : 0.4f;
    points.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return points;
}

// The shapes about the middle of a square from -1 to 1, y up; each holds
// the middle, so a smaller copy of it lies inside it.
bool InShape(int shape, P p) {
  static const std::vector<P> triangle = Regular(3, 0.95f, 90), triangleDown = Regular(3, 0.95f, -90),
                              hexagon = Regular(6, 0.88f, 0), star = Star();
  static const std::vector<P> hourglass = {{-0.75f, 0.8f}, {0.75f, 0.8f},   {0.12f, 0},
                                           {0.75f, -0.8f}, {-0.75f, -0.8f}, {-0.12f, 0}};
  const float ax = std::abs(p.x), ay = std::abs(p.y);
  switch (shape) {
    case 0:
      return p.x * p.x + p.y * p.y < 0.8f * 0.8f;
    case 1:
      // Adding to y moves the shape down: the tip goes from 0.95 to 0.8 and the base from -0.475
      // to -0.625, which centres the triangle better in the square.
      return InPolygon({p.x, p.y + 0.15f}, triangle);
    case 2:
      return ax < 0.72f && ay < 0.72f;
    case 3:
      return ax + ay < 0.92f;
    case 4:
      return InPolygon({p.x, p.y + 0.05f}, star);
    case 5:
      return (ax < 0.28f && ay < 0.85f) || (ay < 0.28f && ax < 0.85f);
    case 6:
      return InPolygon(p, hexagon);
    case 7:
      return InPolygon({p.x, p.y - 0.15f}, triangleDown);
    case 8: {
      // u and v are the distances from the two diagonals, so this is the upright cross of case 5
      // turned by 45 degrees, with thinner and longer arms.
      const float u = std::abs(p.x + p.y) * std::numbers::sqrt2_v<float> / 2;
      const float v = std::abs(p.x - p.y) * std::numbers::sqrt2_v<float> / 2;
      return (u < 0.22f && v < 0.9f) || (v < 0.22f && u < 0.9f);
    }
    case 9:
      return InPolygon(p, hourglass);
    case 10: {  // a dome: the upper half of a disc
      const float y = p.y + 0.4f;
      return y > 0 && p.x * p.x + y * y < 0.9f * 0.9f;
    }
    default: {
      const float x = p.x * 1.15f, y = p.y * 1.15f + 0.15f;
      const float r = x * x + y * y - 1;
      // The inside of the heart curve (x² + y² - 1)³ = x²y³. The factor 1.15 above shrinks it, and
      // the middle stays inside.
      return r * r * r - x * x * y * y * y < 0;
    }
  }
}

// Styles: filled, outline, outline round a dot, outline with its left half
// filled, two outlines.
bool InSymbol(const NumberSymbols::Symbol& s, P p) {
  constexpr float kInner = 0.62f;  // the outline's inside, against the shape
  // Dividing the point by the scale is the same as shrinking the shape about the middle, so
  // in(0.62f) tests a copy at 62% of the size.
  auto in = [&](float scale) { return InShape(s.shape, {p.x / scale, p.y / scale}); };
  if (!in(1)) return false;
  switch (s.style) {
    case 0:
      return true;
    case 1:
      return !in(kInner);
    case 2:
      return !in(kInner) || in(0.28f);
    case 3:
      return !in(kInner) || p.x < 0;
    default:
      return !in(kInner) || (in(0.42f) && !in(0.22f));
  }
}

}  // namespace

NumberSymbols::Symbol NumberSymbols::For(int number) {
  // The second modulo keeps the index from going negative: number 0 gives kDistinct - 1, and
  // kDistinct + 1 gives the same symbol as 1.
  const int i = ((number - 1) % kDistinct + kDistinct) % kDistinct;
  // The shape changes with each number, the style after a full round of shapes, and the dots after
  // a full round of styles.
  return {i % kShapes, (i / kShapes) % kStyles, i / (kShapes * kStyles)};
}

std::vector<uint8_t> NumberSymbols::Coverage(int number, int side) {
  const Symbol symbol = For(number);
  std::vector<uint8_t> coverage(static_cast<size_t>(side) * side, 0);
  // With dots, the shape keeps the top and the dots share the bottom row.
  const float shapeScale = symbol.marks > 0 ? 0.74f : 1.f;
  // The shape's square then spans y from -0.5 to 0.98, clear of the dots, which reach from -0.98
  // to -0.74.
  const float shapeLift = symbol.marks > 0 ? 0.24f : 0.f;
  constexpr float kDot = 0.12f, kDotY = -0.86f, kDotGap = 0.34f;
  constexpr int kSamples = 3;  // per axis: edges smooth at small sizes
  for (int row = 0; row < side; ++row) {
    for (int column = 0; column < side; ++column) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples lie at the centres of a 3 by 3 grid in the pixel. Row 0 is the top of the
          // image, so y is flipped to point up.
          const P p{((column + (sx + 0.5f) / kSamples) / side) * 2 - 1,
                    1 - ((row + (sy + 0.5f) / kSamples) / side) * 2};
          bool inside = InSymbol(symbol, {p.x / shapeScale, (p.y - shapeLift) / shapeScale});
          for (int d = 0; d < symbol.marks && !inside; ++d) {
            // Centres the row of dots: two lie at -0.17 and 0.17, three at -0.34, 0 and 0.34.
            const float cx = (d - (symbol.marks - 1) / 2.f) * kDotGap;
            inside = (p.x - cx) * (p.x - cx) + (p.y - kDotY) * (p.y - kDotY) < kDot * kDot;
          }
          hits += inside;
        }
      }
      // Nine hits give 255 and five give 141; the product is taken before the division, which
      // would otherwise round to 0 for fewer than nine.
      coverage[static_cast<size_t>(row) * side + column] = static_cast<uint8_t>(hits * 255 / (kSamples * kSamples));
    }
  }
  return coverage;
}

std::shared_ptr<engine::Texture> NumberSymbols::Sprite(int number) {
  static std::map<int, std::shared_ptr<engine::Texture>> kept;
  // Uses the same wrapping as For, so numbers with the same symbol share one texture. A first
  // request creates an empty slot, filled below through this reference.
  std::shared_ptr<engine::Texture>& sprite = kept[((number - 1) % kDistinct + kDistinct) % kDistinct];
  if (sprite) return sprite;
  const std::vector<uint8_t> coverage = Coverage(number, kSpriteSide);
  std::vector<uint8_t> rgba(coverage.size() * 4, 255);
  for (size_t i = 0; i < coverage.size(); ++i) rgba[i * 4 + 3] = coverage[i];
  sprite =
      std::make_shared<engine::Texture>(engine::Texture::FromTopDownRgba(kSpriteSide, kSpriteSide, std::move(rgba)));
  sprite->filter = engine::FilterMode::Bilinear;
  return sprite;
}

NumberSymbols::Atlas NumberSymbols::AtlasFor(int count) {
  // Kept for the next picture: one with as many numbers or fewer needs no new one.
  static Atlas kept;
  count = std::clamp(count, 1, kDistinct);
  // The atlas returned may hold more numbers than asked for, so a cell has to be found with its
  // own columns, not with ones worked out from the requested count.
  if (kept.texture && kept.count >= count) return kept;
  Atlas& atlas = kept;
  atlas.count = count;
  atlas.columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  // Rounds up to whole rows: 10 numbers give 4 columns and 3 rows, and the two cells left over
  // stay transparent.
  atlas.rows = (count + atlas.columns - 1) / atlas.columns;
  const int width = atlas.columns * kAtlasCell, height = atlas.rows * kAtlasCell;
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 0);
  for (int n = 1; n <= count; ++n) {
    const std::vector<uint8_t> coverage = Coverage(n, kAtlasCell);
    // Cells fill from the top left, row by row: with 4 columns, number 6 goes in the second column
    // of the second row.
    const int left = ((n - 1) % atlas.columns) * kAtlasCell, top = ((n - 1) / atlas.columns) * kAtlasCell;
    for (int row = 0; row < kAtlasCell; ++row) {
      for (int column = 0; column < kAtlasCell; ++column) {
        uint8_t* texel = &rgba[(static_cast<size_t>(top + row) * width + left + column) * 4];
        texel[0] = texel[1] = texel[2] = 255;
        texel[3] = coverage[static_cast<size_t>(row) * kAtlasCell + column];
      }
    }
  }
  atlas.texture = std::make_shared<engine::Texture>(engine::Texture::FromTopDownRgba(width, height, std::move(rgba)));
  atlas.texture->filter = engine::FilterMode::Bilinear;
  return atlas;
}
