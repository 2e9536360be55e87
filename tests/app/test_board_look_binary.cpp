// How the board screen looks, through the game binary: the palette's
// selection on every kind of colour, the page indicator of a long palette.
// The screenshots are kept in build/screenshots for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/cached_pair.h"
#include "app/game_run.h"
#include "platform/images/image_codec.h"
#include "platform/images/texture.h"

namespace {

using engine::Color32;
using game_run::Play;

// A 540 x 960 window: the palette row is 1080 / 7 canvas units tall above a
// row of page dots 30 units tall, at half a pixel per unit.
constexpr float kCellPixels = 540.f / 7;
constexpr float kDotsRowPixels = 15;

using game_run::Screenshots;

std::string TapOnSwatch(int index) {
  const int x = static_cast<int>((index + 0.5f) * kCellPixels);
  const int y = static_cast<int>(960 - kDotsRowPixels - kCellPixels / 2);
  return "tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

int Difference(Color32 a, Color32 b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Pixels of swatch `index`'s cell that differ strongly between two shots.
int StrongChanges(const engine::Texture& selected, const engine::Texture& other, int index) {
  int changed = 0;
  const int x0 = static_cast<int>(index * kCellPixels), x1 = static_cast<int>((index + 1) * kCellPixels);
  const int y0 = static_cast<int>(kDotsRowPixels), y1 = static_cast<int>(kDotsRowPixels + kCellPixels);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) changed += Difference(selected.GetPixel32(x, y), other.GetPixel32(x, y)) >= 100;
  }
  return changed;
}

// A dark, a light and a white colour, then four more to fill the row, in
// columns, so they are numbers 1 to 7.
TEST(PaletteLook, TheSelectedColourStandsOutOnDarkLightAndWhiteSwatches) {
  tests::ScratchFolder folder;
  const Color32 swatches[] = {{20, 20, 30, 255},  {250, 240, 120, 255}, {255, 255, 255, 128}, {200, 30, 40, 255},
                              {30, 60, 200, 255}, {120, 200, 120, 255}, {0, 0, 0, 255}};
  cached_pair::Write(folder / "data", "swatches", 7, [&](int x, int) { return swatches[x]; });
  const auto out = Screenshots();
  const std::string shots[] = {"palette_selected_dark.png", "palette_selected_light.png", "palette_selected_white.png"};
  std::string script = "wait 0.5\nscreenshot " + (out / shots[0]).string() + "\n";
  for (int k = 1; k < 3; ++k) script += TapOnSwatch(k) + "wait 0.4\nscreenshot " + (out / shots[k]).string() + "\n";
  auto run = Play(folder, script + "quit\n", {"--open", "swatches"});
  ASSERT_EQ(run.exitCode, 0) << run.output;

  std::vector<engine::Texture> pictures;
  for (const std::string& shot : shots) {
    auto picture = engine::ImageCodec::DecodeFile(out / shot);
    ASSERT_TRUE(picture) << shot;
    pictures.push_back(std::move(*picture));
  }
  // Each swatch against a shot where another colour is selected: the frame
  // must change a clear band of its cell, whatever the swatch's colour.
  for (int k = 0; k < 3; ++k) {
    EXPECT_GE(StrongChanges(pictures[k], pictures[(k + 1) % 3], k), 150) << shots[k];
  }
}

// 300 colours make 43 pages of seven: far more than a row of dots can show.
TEST(PaletteLook, TheIndicatorOfALongPaletteStaysOnTheScreen) {
  tests::ScratchFolder folder;
  constexpr int kSide = 20, kColours = 300;
  cached_pair::Write(folder / "data", "many", kSide,
                     [](int x, int y) { return cached_pair::Distinct((x * kSide + y) % kColours); });
  const auto out = Screenshots();
  const auto first = out / "palette_many_colours.png", turned = out / "palette_many_colours_page2.png";
  auto run = Play(folder,
                  "wait 0.5\nscreenshot " + first.string() + "\ndrag 400 906 150 906 0.15\nwait 0.8\nscreenshot " +
                      turned.string() + "\nquit\n",
                  {"--open", "many"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  for (const auto& shot : {first, turned}) {
    auto picture = engine::ImageCodec::DecodeFile(shot);
    ASSERT_TRUE(picture) << shot;
    // The row under the swatches: clear at both ends, something in the middle.
    int ends = 0, middle = 0;
    for (int y = 1; y < static_cast<int>(kDotsRowPixels) - 1; ++y) {
      for (int x = 0; x < 540; ++x) {
        const bool marked = Difference(picture->GetPixel32(x, y), {255, 255, 255, 255}) > 40;
        if (x < 20 || x >= 520)
          ends += marked;
        else
          middle += marked;
      }
    }
    EXPECT_EQ(ends, 0) << shot;
    EXPECT_GT(middle, 20) << shot;
  }
}

// A picture of 20 cells a side opens at a camera size under 2, which once
// counted as the player's first close zoom. Zoomed in all the way, its
// three-digit numbers are kept for a person to look at.
TEST(BoardLook, ASmallPictureKeepsTheZoomTipUntilTheWheelZoomsAndItsNumbersFit) {
  tests::ScratchFolder folder;
  constexpr int kSide = 20;
  cached_pair::Write(folder / "data", "numbers", kSide, [](int x, int y) {
    const int k = x * kSide + y;
    return Color32{static_cast<uint8_t>(k % 20 * 12 + 10), static_cast<uint8_t>(k / 20 * 12 + 10), 140, 255};
  });
  auto opened = Play(folder, "wait 1.5\nquit\n", {"--open", "numbers"});
  ASSERT_EQ(opened.exitCode, 0) << opened.output;
  EXPECT_EQ(game_run::StoredInt(folder, "Zoomed"), 0) << "opening is no zoom";

  const auto shot = Screenshots() / "board_three_digit_numbers_closest.png";
  auto zoomed = Play(folder, "wait 0.5\nwheel 270 480 40\nwait 0.8\nscreenshot " + shot.string() + "\nquit\n",
                     {"--open", "numbers"});
  ASSERT_EQ(zoomed.exitCode, 0) << zoomed.output;
  EXPECT_EQ(game_run::StoredInt(folder, "Zoomed"), 1);
  EXPECT_TRUE(engine::ImageCodec::DecodeFile(shot));
}

}  // namespace
