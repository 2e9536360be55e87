#include "board/unpainted_look.h"

#include <algorithm>
#include <cstdlib>

#include "board/pixel_channels.h"
#include "board/tab.h"

using engine::Color32;

engine::Color32 UnpaintedLook::Of(const Tab& cell, float fade) {
  return ApartFrom(Color32::From(PixelChannels::TowardsWhite(cell.tab_noColor(), fade)), cell.colour32());
}

// One shift for all three channels keeps a grey grey; the channel that
// needs the least of it lands exactly kFromPainted away.
Color32 UnpaintedLook::ApartFrom(Color32 look, Color32 painted) {
  const int l[3] = {look.r, look.g, look.b};
  const int p[3] = {painted.r, painted.g, painted.b};
  for (int c = 0; c < 3; ++c) {
    if (std::abs(l[c] - p[c]) >= kFromPainted) return look;
  }
  int up = 256, down = 256;
  for (int c = 0; c < 3; ++c) {
    if (p[c] + kFromPainted <= 255) up = std::min(up, p[c] + kFromPainted - l[c]);
    if (p[c] - kFromPainted >= 0) down = std::min(down, l[c] - (p[c] - kFromPainted));
  }
  const int shift = up <= 255 ? up : -down;  // some channel always has room one way (kFromPainted < 128)
  const auto moved = [shift](int v) { return static_cast<uint8_t>(std::clamp(v + shift, 0, 255)); };
  return {moved(l[0]), moved(l[1]), moved(l[2]), look.a};
}
