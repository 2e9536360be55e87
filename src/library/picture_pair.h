#pragma once
#include <string>

namespace engine {
class Texture;
}

// The two images of a picture the board can build: both present, square and
// of one size. Anything else would give a board that does not match itself.
class PicturePair {
 public:
  // False with the reason when the pair cannot go on the board.
  static bool IsPlayable(const engine::Texture* color, const engine::Texture* gray, std::string& reason);
};
