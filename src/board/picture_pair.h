#pragma once
#include <string>

#include "platform/core/math.h"

namespace engine {
class Texture;
}

// The two images of a picture the board can build: both present, square and
// of one size, with at least one cell. Anything else would give a board that
// does not match itself, or one with nothing to paint and no palette.
class PicturePair {
 public:
  // False with the reason when the pair cannot go on the board.
  static bool IsPlayable(const engine::Texture* color, const engine::Texture* gray, std::string& reason);

  // A colour image's pixel that becomes a cell: opaque white and fully
  // transparent pixels are background.
  static bool MakesCell(engine::Color32 c) {
    return c.a != 0 && !(c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255);
  }
};
