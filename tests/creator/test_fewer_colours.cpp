// "Fewer colours" on the creator: stray and near colours folded after the
// merge, which stays exactly as it was with the switch off.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "creator/color_merge.h"
#include "creator/colour_folding.h"
#include "creator/creator_fixture.h"
#include "platform/images/image_codec.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/plain_color_merge.h"

namespace creator_test {
namespace {

namespace fs = std::filesystem;

// Keys are packed colours and values are cell counts. Background pixels are skipped, so the size
// of the map is the number of colours there are to paint.
std::map<uint32_t, int> CellsByColour(const std::vector<Color32>& pixels) {
  std::map<uint32_t, int> cells;
  for (const Color32& p : pixels) {
    // Each channel is widened before its shift: a byte would be promoted to signed int, and a red
    // of 128 or more shifted by 24 would run into the sign bit.
    if (!ColorMerge::IsBackground(p)) ++cells[uint32_t(p.r) << 24 | uint32_t(p.g) << 16 | uint32_t(p.b) << 8 | p.a];
  }
  return cells;
}

// Undoes the packing in CellsByColour. Each cast keeps the low byte after the shift, so 0xC81E1EFF
// gives {200, 30, 30, 255}.
Color32 Unpacked(uint32_t k) { return {uint8_t(k >> 24), uint8_t(k >> 16), uint8_t(k >> 8), uint8_t(k)}; }

TEST(ColourFolding, DeltaEIsThePictureToolsCiede2000) {
  // The picture tool's CIEDE2000 (tools/pictures/color_difference.py), which
  // its own test holds to Sharma, Wu and Dalal's published pairs, gives these.
  struct Case {
    Color32 a, b;
    double delta;
  };
  const Case cases[] = {
      {{255, 0, 0, 255}, {0, 0, 255, 255}, 52.8814},       {{128, 128, 128, 255}, {130, 128, 128, 255}, 1.1376},
      {{200, 150, 100, 255}, {190, 160, 90, 255}, 9.1145}, {{0, 0, 0, 255}, {255, 255, 255, 255}, 100.0},
      {{30, 160, 40, 255}, {40, 150, 60, 255}, 4.5907},    {{250, 160, 180, 255}, {200, 30, 30, 255}, 34.2871},
  };
  for (const Case& c : cases) EXPECT_NEAR(ColourFolding::DeltaE(c.a, c.b), c.delta, 0.01);
  EXPECT_EQ(ColourFolding::DeltaE({10, 20, 30, 255}, {10, 20, 30, 0}), 0) << "alpha is left out";
}

TEST(ColourFolding, StrayAndNearColoursFoldIntoTheirNeighboursAndTheRestStays) {
  const Color32 red{200, 30, 30, 255}, nearRed{203, 32, 30, 255}, blue{30, 40, 200, 255}, green{30, 160, 40, 255},
      pink{250, 160, 180, 255}, clear{0, 0, 0, 0}, white{255, 255, 255, 255};
  std::vector<Color32> pixels;
  pixels.insert(pixels.end(), 10, red);
  pixels.insert(pixels.end(), 4, nearRed);  // close to red: takes it
  pixels.insert(pixels.end(), 8, blue);
  pixels.insert(pixels.end(), 6, green);
  // Pink lies 34.29 from red in the DeltaE cases above, so it goes because it has just two cells,
  // not because it is near.
  pixels.insert(pixels.end(), 2, pink);  // a stray: to its nearest colour, red
  pixels.insert(pixels.end(), 3, clear);
  pixels.insert(pixels.end(), 3, white);
  ColourFolding::Fold(pixels);
  const std::map<uint32_t, int> cells = CellsByColour(pixels);
  // Five colours are left among the pixels, but clear and white are background and not counted.
  // Red ends with 10 + 4 + 2 = 16 cells.
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), red), 16);
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), blue), 8);
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), green), 6);
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), clear), 3);
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), white), 3);

  std::vector<Color32> lone{red};
  ColourFolding::Fold(lone);
  EXPECT_EQ(lone, std::vector<Color32>{red}) << "one colour of one cell stays: there is nothing to fold into";
}

class FewerColours : public CreatorTest {
 protected:
  // Runs one photo through the creator and reads back the colour image that Apply stored. Failures
  // are reported with EXPECT and an empty result, since ASSERT needs a function returning void.
  std::vector<Color32> Created(const char* photo, float divisor) {
    auto picture = ImageCodec::DecodeFile(fs::path(TESSERA_SOURCE_DIR) / "tests/photos" / photo);
    EXPECT_TRUE(picture) << photo;
    if (!picture) return {};
    creator().LoadImage(std::make_shared<Texture>(std::move(*picture)));
    SetDivisor(divisor);
    // Taken before Apply, which raises the counter: with 0 stored here, the new file is
    // colorImage_c1.png.
    const int before = PlayerPrefs::GetInt("last_create_item");
    creator().Apply();
    const auto stored =
        ImageCodec::DecodeFile(DataFolder::PathFor("colorImage_c" + std::to_string(before + 1) + ".png"));
    EXPECT_TRUE(stored);
    return stored ? stored->GetPixels32() : std::vector<Color32>{};
  }
};

TEST_F(FewerColours, OffGivesExactlyTheMergedBytesAndOnLeavesNoStrayOrNearColourOnTheTestPhotos) {
  for (const char* photo : {"chelsea.png", "coffee.png", "rocket.jpg"}) {
    for (float divisor : {12.f, 6.f, 3.f, 1.5f}) {
      SCOPED_TRACE(std::string(photo) + " at divisor " + std::to_string(divisor));
      // Set before Created, so that both the load and Apply run under it.
      PlayerPrefs::SetInt("fewer_colours_enabled", 0);
      const std::vector<Color32> off = Created(photo, divisor);
      // The frame's own colours again (Create kept what it wrote), merged the plain way.
      creator().UpdateTheColorTex();
      // A copy, because the merge works in place. The pixels are one flat run of rows, so the
      // merge needs the width as well.
      std::vector<Color32> plain = creator().colorTexColors;
      tests::PlainColorMerge(plain, creator().texColor->width());
      EXPECT_EQ(off, plain) << "the switch off writes the merge's bytes";

      PlayerPrefs::SetInt("fewer_colours_enabled", 1);
      const std::vector<Color32> on = Created(photo, divisor);
      const std::map<uint32_t, int> cells = CellsByColour(on);
      ASSERT_FALSE(cells.empty());
      EXPECT_LT(cells.size(), CellsByColour(off).size());
      // A single colour has nothing to fold into, so its count may stay at or below the stray
      // limit, and there is no pair to compare.
      if (cells.size() == 1) continue;
      // A count equal to kStray still makes a stray, so a colour that stays must be above it.
      for (const auto& [colour, count] : cells) EXPECT_GT(count, ColourFolding::kStray);
      // Starting b after a compares each pair once. A distance of exactly kNear may stay.
      for (auto a = cells.begin(); a != cells.end(); ++a) {
        for (auto b = std::next(a); b != cells.end(); ++b)
          EXPECT_GE(ColourFolding::DeltaE(Unpacked(a->first), Unpacked(b->first)), ColourFolding::kNear);
      }
      // Background pixels and the cells' places are as the merge left them.
      for (size_t i = 0; i < on.size(); ++i)
        EXPECT_EQ(ColorMerge::IsBackground(on[i]), ColorMerge::IsBackground(off[i]));
    }
  }
}

TEST_F(FewerColours, TheSwitchIsOnByDefaultRememberedAndTheCountFollowsIt) {
  auto picture = ImageCodec::DecodeFile(fs::path(TESSERA_SOURCE_DIR) / "tests/photos/coffee.png");
  ASSERT_TRUE(picture);
  creator().LoadImage(std::make_shared<Texture>(std::move(*picture)));
  SetDivisor(6);
  Frames();
  const std::string on = creator().colourCountText->text();
  EXPECT_NE(on.find(" colours"), std::string::npos);
  // A std::function rather than auto, so that the lambda can call itself through the captured
  // name. It searches depth first and returns the first match.
  std::function<GameObject*(GameObject*)> find = [&](GameObject* o) -> GameObject* {
    if (o->name() == "fewerColoursToggle") return o;
    for (const auto& child : o->children()) {
      if (GameObject* found = find(child.get())) return found;
    }
    return nullptr;
  };
  GameObject* toggle = find(screen_);
  ASSERT_NE(toggle, nullptr);
  toggle->GetComponent<Button>()->onClick.Invoke();
  Frames();
  // The default passed here is 1, so a 0 can come only from a stored value.
  EXPECT_EQ(PlayerPrefs::GetInt("fewer_colours_enabled", 1), 0);
  const std::string off = creator().colourCountText->text();
  // stoi reads the leading digits and stops at the space, so "12 colours" gives 12.
  EXPECT_GT(std::stoi(off), std::stoi(on)) << off << " against " << on;
  // The label must agree with the pixels themselves, counted without background.
  std::vector<Color32> would = creator().CreatedColours();
  EXPECT_EQ(std::to_string(CellsByColour(would).size()) + " colours", off);
}

}  // namespace
}  // namespace creator_test
