#pragma once
// A built-in picture as the board numbers it, for scripts that paint it:
// columns from the left, each bottom-up, skipping clear and white pixels;
// colours numbered by first appearance.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/images/image_codec.h"
#include "platform/images/texture.h"

namespace picture_cells {

struct Cell {
  int x, y, index, number;
  engine::Color32 colour;
};

struct Picture {
  int side = 0;
  std::vector<Cell> cells;

  const Cell& FirstOf(int number) const {
    return *std::find_if(cells.begin(), cells.end(), [&](const Cell& c) { return c.number == number; });
  }
  // Every cell, number by number: the order in which painting never waits
  // for the palette.
  std::vector<Cell> InPaintingOrder() const {
    std::vector<Cell> order = cells;
    std::stable_sort(order.begin(), order.end(), [](const Cell& a, const Cell& b) { return a.number < b.number; });
    return order;
  }
};

inline Picture FromImage(const engine::Texture& colourImage) {
  Picture picture;
  const engine::Texture* image = &colourImage;
  picture.side = image->width();
  std::vector<engine::Color32> palette;
  for (int x = 0; x < picture.side; ++x) {
    for (int y = 0; y < picture.side; ++y) {
      const engine::Color32 c = image->GetPixel32(x, y);
      if (c.a == 0 || (c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255)) continue;
      auto found = std::find(palette.begin(), palette.end(), c);
      if (found == palette.end()) found = palette.insert(palette.end(), c);
      picture.cells.push_back(
          {x, y, static_cast<int>(picture.cells.size()), static_cast<int>(found - palette.begin()) + 1, c});
    }
  }
  return picture;
}

inline Picture Load(const std::string& name) {
  auto image =
      engine::ImageCodec::DecodeFile(std::string(TESSERA_SOURCE_DIR) + "/assets/pictures/color/" + name + ".png");
  return image ? FromImage(*image) : Picture{};
}

// Where a cell is on the board at zoom 0 in a 540 x 960 window (pixels from
// the top-left): the picture fills the width, centred.
inline int BoardX(const Picture& picture, const Cell& c) {
  return static_cast<int>((c.x + 0.5f) * 540.f / picture.side);
}
inline int BoardY(const Picture& picture, const Cell& c) {
  return static_cast<int>(480 + 270 - (c.y + 0.5f) * 540.f / picture.side);
}
inline std::string OnBoard(const Picture& picture, const Cell& c) {
  return std::to_string(BoardX(picture, c)) + " " + std::to_string(BoardY(picture, c));
}

}  // namespace picture_cells
