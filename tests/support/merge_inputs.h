#pragma once
// Pictures that make the colour merge work hard in different ways.
#include <random>
#include <vector>

#include "platform/core/math.h"

namespace merge_inputs {

using engine::Color32;

inline std::vector<Color32> Random(int n, unsigned seed, bool withBackground = false) {
  std::mt19937 random(seed);
  std::vector<Color32> pixels(n);
  for (Color32& p : pixels) {
    const uint32_t v = random();
    p = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16), 255};
    if (withBackground && (v >> 24) < 20) p = (v >> 24) < 10 ? Color32{0, 0, 0, 0} : Color32{255, 255, 255, 255};
  }
  return pixels;
}

// Every pixel distinct, neighbours close: colours creep along the gradient.
inline std::vector<Color32> Gradient(int width, int height) {
  std::vector<Color32> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int i = y * width + x;
      pixels.push_back({static_cast<uint8_t>(i % 256), static_cast<uint8_t>((i / 256) % 256),
                        static_cast<uint8_t>((x * 7 + y * 3) % 256), 255});
    }
  }
  return pixels;
}

// The colours of a lattice whose points all lie more than 60 apart, so none
// merges with another, given round-robin: every pixel is unlike its two
// neighbours and unlike every pixel since its colour last came round, so the
// plain backward scan goes back past every other colour at each pixel.
inline std::vector<Color32> FarApart() {
  std::vector<Color32> colours;
  for (int r = 0; r <= 8; ++r)
    for (int g = 0; g <= 8; ++g)
      for (int b = 0; b <= 8; ++b)
        if ((r + g + b) % 2 == 0)
          colours.push_back(
              {static_cast<uint8_t>(r * 31), static_cast<uint8_t>(g * 31), static_cast<uint8_t>(b * 31), 255});
  return colours;
}

inline std::vector<Color32> RoundRobin(int n) {
  const std::vector<Color32> colours = FarApart();
  std::vector<Color32> pixels(n);
  for (int i = 0; i < n; ++i) pixels[i] = colours[i % colours.size()];
  return pixels;
}

}  // namespace merge_inputs
