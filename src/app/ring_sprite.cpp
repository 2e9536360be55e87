/*
 * Computes a ring's alpha pixel by pixel from the distance to a rounded rectangle, and sets
 * borders that leave only the middle to stretch.
 */
#include "app/ring_sprite.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/images/texture.h"

engine::Sprite RingSprite::Make(float inset, float radius, float width) {
  const float scale = 1 / kBorderScale;
  const float margin = std::ceil(inset * scale), corner = std::ceil(radius * scale);
  const float thickness = std::min(width * scale, corner - 1);
  // Inset 4 and radius 10 give margin 8, corner 20 and side 58, with `lo` 28 and `hi` 30.
  const int side = static_cast<int>(2 * (margin + corner)) + 2;  // the two middle pixels stretch
  auto texture = std::make_shared<engine::Texture>(side, side);
  const float lo = margin + corner, hi = side - margin - corner;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Distance from the pixel centre to the ring's outer edge, negative inside it.
      const float px = x + 0.5f, py = y + 0.5f;
      const float dx = std::max({lo - px, 0.f, px - hi});
      const float dy = std::max({lo - py, 0.f, py - hi});
      const float outside = std::sqrt(dx * dx + dy * dy) - corner;
      // Both edges fade over one pixel: with thickness 6, coverage is 0.5 at `outside` 0, 1 at -3
      // and 0.5 again at -6.
      const float coverage = std::clamp(std::min(0.5f - outside, outside + thickness + 0.5f), 0.f, 1.f);
      texture->SetPixel32(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(coverage * 255))});
    }
  }
  texture->filter = engine::FilterMode::Bilinear;
  engine::Sprite sprite;
  sprite.texture = texture;
  sprite.borderLeft = sprite.borderRight = sprite.borderTop = sprite.borderBottom = margin + corner;
  return sprite;
}
