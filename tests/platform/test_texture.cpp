/*
 * Checks how a Texture orders, converts, resizes and versions its pixels. GetPixel32, SetPixel32
 * and the colour vectors count rows from the bottom, while TopDownRgba, data and FromTopDownRgba
 * put the top row first. Several tests therefore share one lopsided 3 × 2 picture, in which a
 * flipped row shows up at once. The version tests cover the number that tells a cache its copy of
 * the pixels is stale.
 */
#include "platform/images/texture.h"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

// Each pixel takes four bytes, so in a 3 wide texture column 1 of row 1 starts at byte (1 * 3 + 1)
// * 4 = 16. There is no bounds check: column and row must lie inside the texture.
Color32 TopDownPixel(const Texture& texture, int column, int rowFromTop) {
  const uint8_t* p = texture.TopDownRgba() + (static_cast<size_t>(rowFromTop) * texture.width() + column) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// 3 × 2, bottom row red green blue, top row white, clear, red.
Texture Sample() {
  const std::vector<Color32> pixels = {kRed, kGreen, kBlue, kWhite, Color32{}, kRed};
  return Texture(3, 2, pixels);
}

TEST(Texture, StartsTransparent) {
  const Texture texture(4, 3);
  EXPECT_EQ(texture.width(), 4);
  EXPECT_EQ(texture.height(), 3);
  for (const Color32& pixel : texture.GetPixels32()) EXPECT_EQ(pixel, Color32{});
}

TEST(Texture, OriginIsBottomLeftInEveryView) {
  const Texture texture = Sample();
  EXPECT_EQ(texture.GetPixel32(0, 0), kRed);
  EXPECT_EQ(texture.GetPixel32(2, 0), kBlue);
  EXPECT_EQ(texture.GetPixel32(0, 1), kWhite);
  // The top-down view starts with the top row.
  EXPECT_EQ(TopDownPixel(texture, 0, 0), kWhite);
  EXPECT_EQ(TopDownPixel(texture, 2, 0), kRed);
  EXPECT_EQ(TopDownPixel(texture, 0, 1), kRed);
  EXPECT_EQ(TopDownPixel(texture, 1, 1), kGreen);
}

TEST(Texture, PixelsRoundTripFromTheBottomRow) {
  const std::vector<Color32> pixels = {kRed, kGreen, kBlue, kWhite, Color32{}, kRed};
  EXPECT_EQ(Texture(3, 2, pixels).GetPixels32(), pixels);

  Texture texture(3, 2);
  texture.SetPixel32(1, 1, kBlue);
  // Row 1, column 1 of a 3 wide texture is entry 1 * 3 + 1 = 4.
  EXPECT_EQ(texture.GetPixels32()[4], kBlue);
}

TEST(Texture, SetPixels32RefusesAWrongCount) {
  Texture texture = Sample();
  const uint64_t before = texture.version();
  // Five colours for six pixels are refused as a whole: the pixels and the version both stay as
  // they were.
  EXPECT_FALSE(texture.SetPixels32(std::vector<Color32>(5, kWhite)));
  EXPECT_EQ(texture.GetPixel32(0, 0), kRed);
  EXPECT_EQ(texture.version(), before);
}

TEST(Texture, FloatPixelsConvertToAndFromBytes) {
  Texture texture(1, 1);
  texture.SetPixel(0, 0, Color{1.f, 0.5f, 0.f, 0.25f});
  // Halves round up: 0.5 * 255 = 127.5 gives 128 and 0.25 * 255 = 63.75 gives 64, where cutting
  // off would give 127 and 63.
  EXPECT_EQ(texture.GetPixel32(0, 0), (Color32{255, 128, 0, 64}));
  // Reading floats gives the stored bytes converted back, not the floats that were passed in.
  EXPECT_EQ(texture.GetPixel(0, 0), (Color32{255, 128, 0, 64}.ToColor()));
}

TEST(Texture, ReadsOutsideClampWritesOutsideAreIgnored) {
  Texture texture = Sample();
  EXPECT_EQ(texture.GetPixel32(-5, -5), kRed);
  EXPECT_EQ(texture.GetPixel32(10, 10), kRed);  // top-right
  // Each axis clamps by itself: (-1, 1) becomes (0, 1), the white pixel.
  EXPECT_EQ(texture.GetPixel32(-1, 1), kWhite);
  const auto before = texture.GetPixels32();
  // Column 3 is one past the end. Without a check on x it would land on entry 3, the first pixel
  // of the row above.
  texture.SetPixel32(3, 0, kGreen);
  texture.SetPixel32(0, -1, kGreen);
  EXPECT_EQ(texture.GetPixels32(), before);
  // An empty texture has no edge pixel to clamp to, so the read gives the transparent default.
  EXPECT_EQ(Texture().GetPixel32(0, 0), Color32{});
}

TEST(Texture, FillPaintsEveryPixel) {
  Texture texture = Sample();
  texture.Fill(kGreen);
  for (const Color32& pixel : texture.GetPixels32()) EXPECT_EQ(pixel, kGreen);
}

TEST(Texture, ResizedUpscalesIntoBlocks) {
  // 2 × 2 with a distinct colour per quadrant grows to 4 × 4 quadrants.
  const std::vector<Color32> pixels = {kRed, kGreen, kBlue, kWhite};
  const Texture big = Texture(2, 2, pixels).Resized(4, 4);
  ASSERT_EQ(big.width(), 4);
  ASSERT_EQ(big.height(), 4);
  for (int y = 0; y < 4; ++y) {
    // Halving the coordinates finds the source pixel: (3, 1) reads entry (1 / 2) * 2 + 3 / 2 = 1,
    // green.
    for (int x = 0; x < 4; ++x) EXPECT_EQ(big.GetPixel32(x, y), pixels[(y / 2) * 2 + x / 2]) << x << "," << y;
  }
}

TEST(Texture, ResizedDownscalesByNearestPixel) {
  // Columns 0..3 coloured red, green, blue, white; halving keeps the
  // lower-left pixel of each block (columns 0 and 2).
  Texture texture(4, 1);
  const Color32 columns[] = {kRed, kGreen, kBlue, kWhite};
  for (int x = 0; x < 4; ++x) texture.SetPixel32(x, 0, columns[x]);
  const Texture half = texture.Resized(2, 1);
  EXPECT_EQ(half.GetPixel32(0, 0), kRed);
  EXPECT_EQ(half.GetPixel32(1, 0), kBlue);
  // Vertically the same rule counts from the bottom row.
  Texture tall(1, 2);
  tall.SetPixel32(0, 0, kRed);
  tall.SetPixel32(0, 1, kBlue);
  EXPECT_EQ(tall.Resized(1, 1).GetPixel32(0, 0), kRed);
}

TEST(Texture, ResizedKeepsTheFilterAndHandlesEmpty) {
  Texture texture = Sample();
  texture.filter = FilterMode::Bilinear;
  EXPECT_EQ(texture.Resized(6, 4).filter, FilterMode::Bilinear);
  // Growing an empty texture gives nine transparent pixels, and a zero side gives an empty one.
  EXPECT_TRUE(Texture().Resized(3, 3).GetPixels32() == std::vector<Color32>(9));
  EXPECT_TRUE(texture.Resized(0, 5).empty());
}

TEST(Texture, VersionChangesWithEveryEdit) {
  Texture texture = Sample();
  std::set<uint64_t> seen = {texture.version()};
  // The insert fails for a version seen at any earlier step, so going back to an old number is
  // caught as well as standing still.
  auto expectNew = [&](const char* edit) { EXPECT_TRUE(seen.insert(texture.version()).second) << edit; };
  texture.SetPixel32(0, 0, kBlue);
  expectNew("SetPixel32");
  texture.SetPixel(1, 0, Color::White());
  expectNew("SetPixel");
  texture.Fill(kRed);
  expectNew("Fill");
  texture.SetPixels32(std::vector<Color32>(6, kGreen));
  expectNew("SetPixels32");
  // This write goes through a raw pointer, so MarkChanged has to follow it to give the texture a
  // new version.
  texture.data()[0] = 7;
  texture.MarkChanged();
  expectNew("MarkChanged");
  EXPECT_EQ(texture.GetPixel32(0, 1).r, 7);  // data() is the top row first
}

TEST(Texture, ReplacingATextureNeverKeepsItsOldVersion) {
  // The renderer caches by object and version: a texture assigned over
  // another must not look unchanged.
  Texture shown = Sample();
  const uint64_t cached = shown.version();
  Texture other = Sample();
  shown = other;
  EXPECT_NE(shown.version(), cached);
  // A copy may not share its source's version either, though their pixels are equal.
  EXPECT_NE(shown.version(), other.version());
  Texture moved = std::move(other);
  EXPECT_NE(moved.version(), cached);
}

TEST(Texture, FromTopDownRgbaTakesTheTopRowFirst) {
  std::vector<uint8_t> rgba = {1, 2, 3, 4, /* bottom row */ 5, 6, 7, 8};
  const Texture texture = Texture::FromTopDownRgba(1, 2, rgba);
  EXPECT_EQ(texture.GetPixel32(0, 1), (Color32{1, 2, 3, 4}));
  EXPECT_EQ(texture.GetPixel32(0, 0), (Color32{5, 6, 7, 8}));
  // 2 × 2 needs 16 bytes and gets 8.
  EXPECT_EQ(Texture::FromTopDownRgba(2, 2, rgba).GetPixel32(0, 0), Color32{});  // wrong size: transparent
}

}  // namespace
}  // namespace engine
