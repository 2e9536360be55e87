/*
 * Checks that numbers get symbols a player can tell apart, first by their shape, style and marks
 * and then by the pixels drawn. The atlas test then compares one cell with the same symbol drawn
 * alone.
 */
#include "services/number_symbols.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <tuple>
#include <vector>

#include "platform/images/texture.h"

namespace {

TEST(NumberSymbols, NumbersOneTo300HaveDistinctSymbolsThatLookDistinct) {
  std::set<std::tuple<int, int, int>> seen;
  for (int n = 1; n <= 300; ++n) {
    const NumberSymbols::Symbol s = NumberSymbols::For(n);
    EXPECT_TRUE(seen.insert({s.shape, s.style, s.marks}).second) << n;
  }
  EXPECT_EQ(NumberSymbols::For(1), NumberSymbols::For(301)) << "past 300 they repeat";
  EXPECT_EQ(NumberSymbols::For(1).style, 0) << "the first dozen are plain filled shapes";

  // As drawn on a swatch: every pair differs by a visible share of the square.
  constexpr int kSide = NumberSymbols::kSpriteSide;
  std::vector<std::vector<uint8_t>> drawn;
  for (int n = 1; n <= 300; ++n) {
    drawn.push_back(NumberSymbols::Coverage(n, kSide));
    int ink = 0;
    for (uint8_t c : drawn.back()) ink += c;
    // The ink must exceed a fiftieth of a fully covered square, which is 2 %.
    EXPECT_GT(ink, 255 * kSide * kSide / 50) << n << " is nearly empty";
  }
  // Starts at 1, the largest share possible, since a pixel differs by at most 255. The loops
  // compare all 44850 pairs and keep the closest.
  double least = 1;
  for (size_t a = 0; a < drawn.size(); ++a) {
    for (size_t b = a + 1; b < drawn.size(); ++b) {
      long apart = 0;
      for (size_t k = 0; k < drawn[a].size(); ++k) apart += std::abs(drawn[a][k] - drawn[b][k]);
      least = std::min(least, apart / (255.0 * kSide * kSide));
    }
  }
  EXPECT_GT(least, 0.008) << "two symbols differ by under 0.8 % of their square";
}

TEST(NumberSymbols, TheAtlasHoldsEachNumbersSymbolInItsCell) {
  const NumberSymbols::Atlas atlas = NumberSymbols::AtlasFor(30);
  ASSERT_TRUE(atlas.texture);
  EXPECT_GE(atlas.columns * atlas.rows, 30);
  constexpr int kCell = NumberSymbols::kAtlasCell;
  const std::vector<uint8_t> seventh = NumberSymbols::Coverage(7, kCell);
  // Cells run left to right from the top row, with number n in cell n - 1. With 5 columns, number
  // 7 would sit in column 6 % 5 = 1 of row 6 / 5 = 1.
  const int left = (6 % atlas.columns) * kCell, top = (6 / atlas.columns) * kCell;
  // Texture pixels count from the bottom row.
  for (int row : {kCell / 2, kCell / 3}) {
    for (int column : {kCell / 2, kCell / 4}) {
      const int y = atlas.texture->height() - 1 - (top + row);
      EXPECT_EQ(atlas.texture->GetPixel32(left + column, y).a, seventh[row * kCell + column]);
    }
  }
  // A smaller picture next reuses it.
  EXPECT_EQ(NumberSymbols::AtlasFor(12).texture, atlas.texture);
}

}  // namespace
