#pragma once
// A picture pair written into the picture cache of a data folder, under the
// cache's file names, for `--open NAME` to find.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/images/image_codec.h"
#include "platform/images/texture.h"

namespace cached_pair {

// The colour of pixel (x, y), y from the bottom as the board counts it.
using Colouring = std::function<engine::Color32(int x, int y)>;

inline void Write(const std::filesystem::path& dataFolder, const std::string& name, int side, const Colouring& colour) {
  std::filesystem::create_directories(dataFolder);
  std::vector<engine::Color32> colours, greys;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const engine::Color32 c = colour(x, y);
      const auto level = static_cast<uint8_t>((299 * c.r + 587 * c.g + 114 * c.b) / 1000);
      colours.push_back(c);
      greys.push_back({level, level, level, c.a});
    }
  }
  for (const auto& [prefix, pixels] : {std::pair{"colorImage_", colours}, std::pair{"grayImage_", greys}}) {
    const auto png = engine::ImageCodec::EncodePng(engine::Texture(side, side, pixels));
    std::ofstream(dataFolder / (prefix + name + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
}

// Colour k of a palette of up to 350 distinct colours, none of them white,
// dark and light mixed.
inline engine::Color32 Distinct(int k) {
  return {static_cast<uint8_t>(k * 37 % 256), static_cast<uint8_t>(k * 91 % 256),
          static_cast<uint8_t>(k / 7 % 256 * 5 % 256), 255};
}

}  // namespace cached_pair
