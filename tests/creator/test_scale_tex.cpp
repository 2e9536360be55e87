/*
 * Checks the nearest-pixel resize in ScaleTex: how rows are divided into slices, how many workers
 * that starts, and which source pixel each target pixel takes. Pictures come from Random, where
 * any wrong byte shows, or from Numbered, where a pixel's colour gives back its source position.
 * Both go through Scaled, which sets the processor count for one resize. The later tests compare
 * whole images, first across processor counts and then against the engine's own Resized.
 */
#include "creator/scale_tex.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/images/texture.h"
#include "platform/loop/engine.h"

namespace {

using engine::Color32;
using engine::Texture;

// The same seed gives the same bytes on every run, so a failure can be repeated. Alpha is random
// too, which makes the comparisons cover all four channels.
Texture Random(int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  for (uint8_t& byte : rgba) byte = static_cast<uint8_t>(random());
  return Texture::FromTopDownRgba(width, height, std::move(rgba));
}

// Dot resizes its argument in place, so it is given a copy and the source stays usable for
// comparison. The engine is created before the resize because its options carry the processor
// count, and it lasts only for this call.
Texture Scaled(const Texture& source, int width, int height, int processors) {
  engine::Engine engine(engine::EngineOptions{.headless = true, .processors = processors});
  Texture texture = source;
  ScaleTex::Dot(texture, width, height);
  return texture;
}

// Every pixel tells its column and row, from the bottom-left.
Texture Numbered(int width, int height) {
  Texture texture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      texture.SetPixel32(x, y,
                         {static_cast<uint8_t>(x % 256), static_cast<uint8_t>(x / 256), static_cast<uint8_t>(y % 256),
                          static_cast<uint8_t>(y / 256)});
  return texture;
}

// Undoes the packing in Numbered: column 299 is stored as red 43 and green 1, and 43 + 256 x 1 =
// 299. One byte alone could not tell it from column 43.
int ColumnOf(Color32 c) { return c.r + 256 * c.g; }
int RowOf(Color32 c) { return c.b + 256 * c.a; }

TEST(ScaleTex, RowsAreSplitOverTheProcessorsWithTheLastSliceTakingWhatIsLeft) {
  using Slices = std::vector<DataFlow>;
  EXPECT_EQ(ScaleTex::Slices(1, 8), (Slices{{0, 1}})) << "height 1: no worker";
  EXPECT_EQ(ScaleTex::Slices(200, 1), (Slices{{0, 200}})) << "one processor: no worker";
  // Slices are half-open row ranges. 67 / 8 gives 8 rows each, and the last slice runs from 56 to
  // 67, 11 rows.
  EXPECT_EQ(ScaleTex::Slices(67, 8),
            (Slices{{0, 8}, {8, 16}, {16, 24}, {24, 32}, {32, 40}, {40, 48}, {48, 56}, {56, 67}}));
  EXPECT_EQ(ScaleTex::Slices(3, 8), (Slices{{0, 1}, {1, 2}, {2, 3}})) << "never more slices than rows";
}

TEST(ScaleTex, WorkersAreStartedOnlyWhenThereAreRowsAndProcessorsToShare) {
  const Texture source = Random(40, 30, 1);
  struct Case {
    int height, processors, workers;
  };
  for (const Case c : {Case{1, 8, 0}, Case{20, 1, 0}, Case{67, 8, 7}, Case{2, 8, 1}}) {
    Scaled(source, 10, c.height, c.processors);
    // Expected workers are one fewer than the slices: 67 rows on 8 processors make 8 slices and 7
    // workers. The count describes the latest resize, so it is read before another one runs.
    EXPECT_EQ(ScaleTex::lastWorkersUsed(), c.workers) << c.height << " rows on " << c.processors;
  }
}

TEST(ScaleTex, NearestPixelEdgeCases) {
  // 301 x 200 to 200 x 133: column 199 takes source column 299 (199 x 1.505 = 299.495).
  const Texture shrunk = Scaled(Numbered(301, 200), 200, 133, 8);
  // A wrong size ends the test here, before pixels at the far edges are read.
  ASSERT_EQ(shrunk.width(), 200);
  ASSERT_EQ(shrunk.height(), 133);
  EXPECT_EQ(ColumnOf(shrunk.GetPixel32(199, 0)), 299);
  // 200 / 133 x 132 is about 198.5, cut down to row 198.
  EXPECT_EQ(RowOf(shrunk.GetPixel32(0, 132)), static_cast<int>(200.0f / 133 * 132));

  // 2 x 2 to 4 x 4 repeats each pixel in a 2 x 2 block.
  const Texture big = Scaled(Numbered(2, 2), 4, 4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      // The step is 2 / 4 = 0.5, so x = 3 lands on 1.5 and takes column 1.
      EXPECT_EQ(ColumnOf(big.GetPixel32(x, y)), x / 2);
      EXPECT_EQ(RowOf(big.GetPixel32(x, y)), y / 2);
    }

  // The same size copies the image unchanged.
  const Texture source = Random(37, 23, 2);
  EXPECT_EQ(Scaled(source, 37, 23, 8).GetPixels32(), source.GetPixels32());

  // A photo to its 200-pixel copy: the lower-left pixel of each block.
  const Texture photo = Scaled(Numbered(4000, 3000), 267, 200, 8);
  // 4000 / 267 is about 14.98, which is cut to 14 and not rounded to 15.
  EXPECT_EQ(ColumnOf(photo.GetPixel32(1, 1)), static_cast<int>(4000.0f / 267));
  EXPECT_EQ(RowOf(photo.GetPixel32(1, 1)), 15);
}

TEST(ScaleTex, ThreadedAndSingleThreadedResizesGiveTheSameImage) {
  struct Case {
    int fromWidth, fromHeight, toWidth, toHeight;
  };
  const Case cases[] = {{4000, 3000, 267, 200}, {3000, 4000, 200, 267}, {200, 200, 50, 50},   {167, 167, 26, 26},
                        {67, 67, 26, 26},       {301, 200, 200, 133},   {200, 200, 200, 200}, {2, 2, 4, 4},
                        {10, 7, 13, 11},        {999, 1, 200, 1},       {1, 999, 1, 200},     {640, 427, 300, 200},
                        {200, 200, 16, 16},     {200, 200, 199, 61}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fromWidth) + "x" + std::to_string(c.fromHeight) + " to " + std::to_string(c.toWidth) +
                 "x" + std::to_string(c.toHeight));
    const Texture source = Random(c.fromWidth, c.fromHeight, static_cast<unsigned>(c.toHeight));
    const std::vector<Color32> single = Scaled(source, c.toWidth, c.toHeight, 1).GetPixels32();
    // Uneven splits matter here: 267 rows on 7 processors give slices of 38 rows and a last one of
    // 39.
    for (int processors : {2, 3, 7, 8, 16}) {
      EXPECT_TRUE(Scaled(source, c.toWidth, c.toHeight, processors).GetPixels32() == single) << processors;
    }
  }
}

// The creator's resize and the engine's are one rule: the photo's copy, the
// frame's grid, enlarging and odd sizes come out the same byte for byte.
TEST(ScaleTex, GivesTheEnginesResize) {
  struct Case {
    int fromWidth, fromHeight, toWidth, toHeight;
  };
  for (const Case& c : {Case{4000, 3000, 267, 200}, Case{301, 200, 200, 133}, Case{167, 167, 26, 26}, Case{2, 2, 4, 4},
                        Case{10, 7, 13, 11}, Case{999, 1, 200, 1}}) {
    const Texture source = Random(c.fromWidth, c.fromHeight, static_cast<unsigned>(c.toWidth));
    EXPECT_TRUE(Scaled(source, c.toWidth, c.toHeight, 8).GetPixels32() ==
                source.Resized(c.toWidth, c.toHeight).GetPixels32())
        << c.fromWidth << "x" << c.fromHeight << " to " << c.toWidth << "x" << c.toHeight;
  }
}

}  // namespace
