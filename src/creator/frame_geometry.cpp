#include "creator/frame_geometry.h"

#include <algorithm>
#include <cmath>

int FrameGeometry::RoundEven(float value) { return static_cast<int>(std::nearbyint(value)); }

FrameGeometry::Size FrameGeometry::LoadedSize(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float frame = static_cast<float>(kFrame);
  // In single precision the ratio of a very long strip still rounds within an int.
  auto longer = [&](float ratio) { return std::min(RoundEven(std::min(ratio * frame, 1e9f)), kLongestLoadedSide); };
  if (height > width) return {kFrame, longer(h / w)};
  return {longer(w / h), kFrame};
}

engine::Vec2 FrameGeometry::CentredPosition(Size loaded, int originalWidth, int originalHeight) {
  // n / 2 rounded towards zero, as integer division does.
  if (originalHeight > originalWidth) return {0, static_cast<float>((kFrame - loaded.height) / 2)};
  // A loaded size of 300 × 200 gives x = (200 - 300) / 2 = -50.
  return {static_cast<float>((kFrame - loaded.width) / 2), 0};
}

int FrameGeometry::GridSize(int frameWidth, float divisor) {
  if (divisor == 1.0f) return frameWidth;
  if (divisor <= 0) return frameWidth;  // a slider range the creator never sets
  // The fraction is dropped, not rounded: 200 / 12 = 16.67 gives 16.
  return static_cast<int>(static_cast<float>(frameWidth) / divisor);
}

engine::Color32 FrameGeometry::Grey(engine::Color32 c) {
  // Only the all-zero colour passes unchanged; a transparent colour with any other channel set
  // comes out as opaque grey.
  if (c == engine::Color32{0, 0, 0, 0}) return c;
  const float level = 0.299f * (c.r / 255.0f) + 0.587f * (c.g / 255.0f) + 0.114f * (c.b / 255.0f);
  const auto k = static_cast<uint8_t>(RoundEven(255.0f * level));
  return {k, k, k, 255};
}
