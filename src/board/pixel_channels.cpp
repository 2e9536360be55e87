#include "board/pixel_channels.h"

#include <cstdint>

const PixelChannels& PixelChannels::Get() {
  static const PixelChannels tables;
  return tables;
}

// Each entry is what the colour arithmetic gives for that byte, so a cell's
// colours are exactly those of converting its pixels one by one.
PixelChannels::PixelChannels() {
  for (int v = 0; v < 256; ++v) {
    unit_[v] = engine::Color32{static_cast<uint8_t>(v), 0, 0, 0}.ToColor().r;
    lightened_[v] = TowardsWhite({unit_[v], 0, 0, 0}, kUnpaintedLift).r;
    lightened8_[v] = engine::Color32::From({lightened_[v], 0, 0, 0}).r;
  }
}
