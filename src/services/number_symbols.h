#pragma once
#include <memory>
#include <vector>

namespace engine {
class Texture;
}  // namespace engine

// A simple shape for each colour number, so numbers can be told apart
// without their colours: twelve shapes (circle, triangle, square, diamond,
// star, plus, hexagon, triangle down, cross, hourglass, dome, heart),
// each drawn filled, as an outline, an outline round a dot, half filled and
// as two outlines, with none to four dots under it: 300 symbols, one per
// number from 1 to 300 (then they repeat).
class NumberSymbols {
 public:
  static constexpr int kShapes = 12;
  static constexpr int kStyles = 5;
  static constexpr int kMarks = 5;
  static constexpr int kDistinct = kShapes * kStyles * kMarks;

  struct Symbol {
    int shape = 0;
    int style = 0;
    int marks = 0;  // dots under the shape
    bool operator==(const Symbol&) const = default;
  };
  static Symbol For(int number);

  // The symbol as coverage 0 to 255, `side` × `side`, top row first.
  static std::vector<uint8_t> Coverage(int number, int side);
  // White on clear, `side` pixels a side (a palette swatch's), kept per number.
  static std::shared_ptr<engine::Texture> Sprite(int number);
  static constexpr int kSpriteSide = 64;

  // Numbers 1 to at least `count` in one texture, kAtlasCell pixels each,
  // `columns` to a row from the top left.
  struct Atlas {
    std::shared_ptr<engine::Texture> texture;
    int columns = 0;
    int rows = 0;
    int count = 0;
  };
  static constexpr int kAtlasCell = 40;
  static Atlas AtlasFor(int count);
};
