/*
 * Picks the shade of a wrong cell's mark and supplies the frame texture and corners to draw it
 * with. The texture is white and differs only in alpha, so one copy serves whatever shade
 * MarkColour finds.
 */
#include "board/error_mark_look.h"

#include <algorithm>
#include <cmath>

using engine::Color;
using engine::Color32;

namespace {

constexpr int kFrameSide = 10;
constexpr int kFrameTexels = static_cast<int>(kFrameSide * ErrorMarkLook::kFrameShare + 0.5f);
constexpr int kShadeSteps = 40;

// The largest difference in one channel; alpha does not count.
float Distance(Color a, Color b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }
float GreyLevel(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

}  // namespace

// The nearest shade that differs enough from both, going away from the
// cell's grey first; black or white when none does.
Color32 ErrorMarkLook::MarkColour(Color wrong, Color under) {
  // Opaque inputs keep every blended shade opaque.
  wrong.a = under.a = 1;
  const Color black{0, 0, 0, 1}, white = Color::White();
  const bool darkerFirst = GreyLevel(under) >= 0.5f;
  const Color away = darkerFirst ? black : white, back = darkerFirst ? white : black;
  // Both directions are tried at each step, so the smaller change wins. Grey 0.9 over white stops
  // at step 9, t 0.225, with 0.6975: 0.2025 from the wrong colour and 0.3025 from the cell.
  for (int step = 1; step <= kShadeSteps; ++step) {
    const float t = static_cast<float>(step) / kShadeSteps;
    for (const Color& end : {away, back}) {
      const Color shade = Color::Lerp(wrong, end, t);
      if (Distance(shade, wrong) >= kFromColour && Distance(shade, under) >= kFromCell) return Color32::From(shade);
    }
  }
  return Color32::From(away);
}

std::shared_ptr<const engine::Texture> ErrorMarkLook::Frame() {
  static const std::shared_ptr<const engine::Texture> frame = [] {
    auto texture = std::make_shared<engine::Texture>(kFrameSide, kFrameSide);
    const uint8_t inside = static_cast<uint8_t>(std::lround(kInsideAlpha * 255));
    for (int y = 0; y < kFrameSide; ++y) {
      for (int x = 0; x < kFrameSide; ++x) {
        // 0 on the outermost texels: with a frame 2 texels wide, the inside is 6 by 6.
        const int fromEdge = std::min({x, y, kFrameSide - 1 - x, kFrameSide - 1 - y});
        texture->SetPixel32(x, y, {255, 255, 255, fromEdge < kFrameTexels ? uint8_t{255} : inside});
      }
    }
    // Point filtering keeps the frame's inner edge sharp when the texture is stretched.
    texture->filter = engine::FilterMode::Point;
    return texture;
  }();
  return frame;
}

std::vector<engine::Vec2> ErrorMarkLook::QuadUvs(size_t quads) {
  std::vector<engine::Vec2> uvs;
  uvs.reserve(4 * quads);
  for (size_t q = 0; q < quads; ++q) {
    // Bottom-left, top-left, top-right, bottom-right, as the quads' corners.
    for (engine::Vec2 corner : {engine::Vec2{0, 0}, {0, 1}, {1, 1}, {1, 0}}) uvs.push_back(corner);
  }
  return uvs;
}
