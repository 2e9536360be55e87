/*
 * Checks the in-place colour merge in two ways. Short rows of pixels with hand-worked results fix
 * the rules, and both the merge and a plain scan must meet them. The plain scan then serves as the
 * yardstick for random noise, gradients and photos, where no result is written out by hand. Both
 * run through helpers that take their pixels by value, so one input can feed the two and still be
 * compared afterwards.
 */
#include "creator/color_merge.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/images/image_codec.h"
#include "platform/storage/assets.h"
#include "support/merge_inputs.h"
#include "support/plain_color_merge.h"

namespace {

using engine::Color32;
using Pixels = std::vector<Color32>;

// Both count as background and come through unchanged. Transparency goes by alpha alone: cases
// below also use alpha 0 over other colours.
constexpr Color32 kClear{0, 0, 0, 0};
constexpr Color32 kWhite{255, 255, 255, 255};

Pixels Merged(Pixels pixels, int width) {
  ColorMerge::Merge(pixels, width);
  return pixels;
}

Pixels PlainMerged(Pixels pixels, int width) {
  tests::PlainColorMerge(pixels, width);
  return pixels;
}

TEST(ColorMerge, EdgeCases) {
  const Color32 grey{100, 100, 100, 255};
  // More than 60 from each colour it is placed beside, so it neither merges nor is taken: 190 from
  // {10, 10, 10}.
  const Color32 far{200, 10, 10, 255};
  // Pixels run from the bottom row up, so index - width is the pixel below and index - 1 the one
  // before.
  struct Case {
    const char* name;
    int width;
    Pixels in;
    Pixels out;
  };
  // Distance is the sum of the channel differences: 100 to 120 in all three gives 60 and merges,
  // while 21 + 20 + 20 = 61 does not. In the backward search case the last pixel is 220 from both
  // the one before and the one below, then finds index 0 at 10 + 10 + 20 = 40.
  const Case cases[] = {
      {"one colour is unchanged", 3, Pixels(9, grey), Pixels(9, grey)},
      {"a distance of 60 merges", 2, {grey, {120, 120, 120, 255}}, {grey, grey}},
      {"a distance of 61 does not", 2, {grey, {121, 120, 120, 255}}, {grey, {121, 120, 120, 255}}},
      // Index 3 starts the second row: index 2 is before it, index 0 below it.
      {"the row wraps to the last pixel of the row below",
       3,
       {{10, 10, 10, 255}, far, {50, 200, 50, 255}, {60, 210, 50, 255}},
       {{10, 10, 10, 255}, far, {50, 200, 50, 255}, {50, 200, 50, 255}}},
      {"the pixel below is the nearer candidate",
       3,
       {{10, 10, 10, 255}, far, {50, 200, 50, 255}, {20, 10, 10, 255}},
       {{10, 10, 10, 255}, far, {50, 200, 50, 255}, {10, 10, 10, 255}}},
      // A visible pixel never takes transparency: neither from a neighbour
      // nor from the backward search, whatever colour sits under alpha 0.
      {"after a transparent pixel a dark one keeps its colour",
       2,
       {kClear, {10, 20, 30, 255}},
       {kClear, {10, 20, 30, 255}}},
      {"a transparent pixel with a colour is background and never taken",
       3,
       {{253, 129, 181, 0}, {0, 0, 0, 255}, {250, 130, 180, 255}, {250, 130, 180, 0}, {252, 128, 180, 255}},
       {{253, 129, 181, 0}, {0, 0, 0, 255}, {250, 130, 180, 255}, {250, 130, 180, 0}, {250, 130, 180, 255}}},
      {"the backward search passes over transparent pixels",
       4,
       {{20, 20, 20, 255}, kClear, {200, 10, 10, 255}, kClear, kClear, {10, 200, 10, 255}, {10, 10, 40, 255}},
       {{20, 20, 20, 255}, kClear, {200, 10, 10, 255}, kClear, kClear, {10, 200, 10, 255}, {20, 20, 20, 255}}},
      {"above opaque white a light one becomes white",
       2,
       {kWhite, {0, 0, 200, 255}, {250, 250, 250, 255}, {0, 0, 100, 255}},
       {kWhite, {0, 0, 200, 255}, kWhite, {0, 0, 100, 255}}},
      {"a far pixel takes the first pixel's colour",
       5,
       {{10, 10, 10, 255}, {200, 200, 10, 255}, {10, 200, 200, 255}, {200, 10, 200, 255}, {40, 30, 10, 255}},
       {{10, 10, 10, 255}, {200, 200, 10, 255}, {10, 200, 200, 255}, {200, 10, 200, 255}, {10, 10, 10, 255}}},
      // Each step is 20 from the last: the first colour reaches as far as 60 from itself.
      {"a colour travels along a gradient while within 60 of itself",
       5,
       {{0, 0, 100, 255}, {20, 0, 100, 255}, {40, 0, 100, 255}, {60, 0, 100, 255}, {80, 0, 100, 255}},
       {{0, 0, 100, 255}, {0, 0, 100, 255}, {0, 0, 100, 255}, {0, 0, 100, 255}, {80, 0, 100, 255}}},
      {"alpha comes with the colour taken",
       2,
       {{100, 100, 100, 128}, {110, 100, 100, 255}},
       {{100, 100, 100, 128}, {100, 100, 100, 128}}},
      {"background pixels stay", 2, {grey, kClear, kWhite, grey}, {grey, kClear, kWhite, grey}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Merged(c.in, c.width), c.out);
    EXPECT_EQ(PlainMerged(c.in, c.width), c.out) << "the yardstick agrees";
  }
}

TEST(ColorMerge, IsOrderDependent) {
  // Merged from the start, the third pixel meets the already merged second.
  const Pixels in{{0, 0, 0, 255}, {50, 0, 0, 255}, {100, 0, 0, 255}};
  EXPECT_EQ(Merged(in, 3)[2], (Color32{100, 0, 0, 255})) << "100 from 0 is too far, though only 50 from the original";
  // The second pixel becomes 100, so the third is now 100 away from it, and from the first, and
  // stays 0.
  const Pixels reversed{{100, 0, 0, 255}, {50, 0, 0, 255}, {0, 0, 0, 255}};
  EXPECT_EQ(Merged(reversed, 3)[2], (Color32{0, 0, 0, 255}));
}

// Stretches the photo to a square whatever its shape. The check is an EXPECT because ASSERT cannot
// be used in a function that returns a value.
Pixels PhotoPixels(const char* name, int side) {
  auto photo = engine::ImageCodec::DecodeFile(std::filesystem::path(TESSERA_SOURCE_DIR) / "tests/photos" / name,
                                              engine::ImageLimits::Photo());
  EXPECT_TRUE(photo) << name;
  if (!photo) return {};
  return photo->Resized(side, side).GetPixels32();
}

// A photo with its corners cut away as a transparent picture has them: the
// colour under a transparent pixel kept, a band of half-transparent pixels
// along the cut.
Pixels CutOut(Pixels pixels, int side) {
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Squared distances avoid a root. At side 200 the edge is 8000, a radius of about 89, and
      // the band ends at 8800, about 94; a corner at 20000 is cut.
      const int dx = x - side / 2, dy = y - side / 2, reach = dx * dx + dy * dy, edge = side * side / 5;
      Color32& p = pixels[static_cast<size_t>(y) * side + x];
      // The outer limit is tested first, since pixels beyond it also pass the test for the band.
      if (reach > edge + side * 4) {
        p.a = 0;
      } else if (reach > edge) {
        p.a = 128;
      }
    }
  }
  return pixels;
}

TEST(ColorMerge, FastMergeMatchesThePlainScanByteForByte) {
  struct Case {
    const char* name;
    int width;
    Pixels pixels;
  };
  // At width 1 the pixel before is also the one below. The last two cases cover a pixel with no
  // neighbours and an empty picture.
  std::vector<Case> cases = {
      {"random 200 x 200", 200, merge_inputs::Random(200 * 200, 1)},
      {"random with background", 200, merge_inputs::Random(200 * 200, 2, true)},
      {"random 67 x 67", 67, merge_inputs::Random(67 * 67, 3)},
      {"random 1 wide", 1, merge_inputs::Random(500, 4)},
      {"every pixel distinct, a gradient", 200, merge_inputs::Gradient(200, 200)},
      {"colours far apart, round robin", 200, merge_inputs::RoundRobin(200 * 200)},
      {"colours far apart, 133 wide", 133, merge_inputs::RoundRobin(133 * 133)},
      {"cat photo", 200, PhotoPixels("chelsea.png", 200)},
      {"coffee photo", 150, PhotoPixels("coffee.png", 150)},
      {"rocket photo", 200, PhotoPixels("rocket.jpg", 200)},
      {"cat photo at 100", 100, PhotoPixels("chelsea.png", 100)},
      {"coffee photo at 400", 400, PhotoPixels("coffee.png", 400)},
      {"rocket photo at 400", 400, PhotoPixels("rocket.jpg", 400)},
      {"cat photo cut out, its edge half seen through", 200, CutOut(PhotoPixels("chelsea.png", 200), 200)},
      {"a single pixel", 1, {{1, 2, 3, 255}}},
      {"nothing", 4, {}},
  };
  for (unsigned seed = 10; seed < 40; ++seed) {
    // Gives sides from 7 to 64, for example 5 + 70 % 60 = 15 for seed 10. Even seeds include
    // background.
    const int side = 5 + static_cast<int>(seed * 7 % 60);
    cases.push_back({"random small", side, merge_inputs::Random(side * side, seed, seed % 2 == 0)});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Compares length and every channel, alpha included. A failure names the case but not the
    // differing pixel.
    EXPECT_TRUE(Merged(c.pixels, c.width) == PlainMerged(c.pixels, c.width));
  }
}

}  // namespace
