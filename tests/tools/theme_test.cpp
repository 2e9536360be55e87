/*
 * Checks the UI pictures that the theme names against what the drawing code relies on: square
 * shape, tintable white, slice borders that match the pixels, and medal names for each level. The
 * tests take names and slice sizes from the theme, decode the files through one loader, and sample
 * pixels or scan whole images. They share only the assets folder path, so they can run in any
 * order.
 */
#include "services/theme.h"

#include <set>

#include <gtest/gtest.h>

#include "picture_checks.h"
#include "rgba_image.h"

namespace {

namespace theme = tessera::theme;

// Resolved once during static initialization, so changing TESSERA_ASSETS_UNDER_TEST from inside a
// test has no effect on it.
const std::filesystem::path kAssets = AssetsUnderTest();

// A file that fails to decode is reported by name and becomes a 0 x 0 image, since EXPECT_TRUE
// does not stop the test.
RgbaImage Load(std::string_view file) {
  auto image = RgbaImage::FromFile(kAssets / file);
  EXPECT_TRUE(image) << file;
  return image.value_or(RgbaImage{});
}

// The UI tints these, so they must carry shape in alpha and nothing in colour.
bool WhiteOnly(const RgbaImage& image) {
  for (const auto& p : image.pixels) {
    // Colour under zero alpha is ignored because it never shows; partly transparent edge pixels
    // must still be pure white.
    if (p.a != 0 && (p.r != 255 || p.g != 255 || p.b != 255)) return false;
  }
  return true;
}

TEST(Theme, EveryKitImageExistsOnceAndDecodesSquare) {
  const auto files = theme::AllImages();
  // The set drops repeats, so a name listed twice makes it smaller than the list.
  EXPECT_EQ(std::set<std::string>(files.begin(), files.end()).size(), files.size());
  for (const auto& file : files) {
    const auto image = Load(file);
    EXPECT_GT(image.width, 0) << file;
    EXPECT_EQ(image.width, image.height) << file;
  }
}

TEST(Theme, SliceImagesAreWhiteWithCornersTheirSliceBorderWide) {
  const std::vector<std::pair<std::string_view, float>> slices = {
      {theme::kPanelImage, theme::kPanelSlice},   {theme::kButtonImage, theme::kButtonSlice},
      {theme::kTileImage, theme::kTileSlice},     {theme::kSmallImage, theme::kSmallSlice},
      {theme::kPillImage, theme::kPillSlice},     {theme::kRingImage, theme::kRingSlice},
      {theme::kShadowImage, theme::kShadowSlice},
  };
  for (const auto& [file, slice] : slices) {
    const auto image = Load(file);
    // Two corners plus an 8-pixel stretchable band: a slice of 60 would need a width of 128.
    EXPECT_EQ(image.width, 2 * static_cast<int>(slice) + 8) << file;
    EXPECT_TRUE(WhiteOnly(image)) << file;
    // The stretched middle row and column are the same all along.
    const int middle = image.width / 2;
    // The band runs from slice to slice + 7 and middle is slice + 4, so both samples lie inside
    // it.
    EXPECT_EQ(image.At(middle, middle), image.At(middle, middle + 2)) << file;
    EXPECT_EQ(image.At(static_cast<int>(slice), middle), image.At(static_cast<int>(slice) + 4, middle)) << file;
  }
  // Filled shapes are see-through in the very corner and solid at the edge's middle.
  for (auto file : {theme::kPanelImage, theme::kButtonImage, theme::kTileImage, theme::kPillImage}) {
    const auto image = Load(file);
    EXPECT_EQ(image.At(0, 0).a, 0) << file;
    EXPECT_EQ(image.At(image.width / 2, 0).a, 255) << file;
    EXPECT_EQ(image.At(image.width / 2, image.height / 2).a, 255) << file;
  }
  EXPECT_EQ(Load(theme::kRingImage).At(64, 64).a, 0);
}

TEST(Theme, IconsAreWhiteOnTransparentAndBadgesAndMedalsInColour) {
  for (auto file : {theme::kIconTabLibrary, theme::kIconTabWorks, theme::kIconTabCreations, theme::kIconBrush,
                    theme::kIconBomb,       theme::kIconBack,     theme::kIconShare,        theme::kIconSettings,
                    theme::kIconClose,      theme::kIconRestart,  theme::kIconSoundOn,      theme::kIconSoundOff,
                    theme::kIconMusicOn,    theme::kIconMusicOff, theme::kIconVibrationOn,  theme::kIconVibrationOff,
                    theme::kIconStar,       theme::kIconLock,     theme::kIconClock,        theme::kIconPlus,
                    theme::kCheckMark}) {
    const auto image = Load(file);
    EXPECT_EQ(image.width, 128) << file;
    EXPECT_TRUE(WhiteOnly(image)) << file;
    // Rules out a solid white square, which WhiteOnly alone would accept.
    EXPECT_EQ(image.At(0, 0).a, 0) << file;
  }
  std::vector<std::string> colourful = {std::string(theme::kBadgeNew), std::string(theme::kBadgeFinished),
                                        std::string(theme::kBadgeChallenge), std::string(theme::kBadgeLink)};
  for (int level = 0; level < theme::kLevelCount; ++level) colourful.push_back(theme::MedalImage(level));
  // One visible pixel that is not white is enough; a fully transparent picture fails here.
  for (const auto& file : colourful) EXPECT_FALSE(WhiteOnly(Load(file))) << file;
}

TEST(Theme, MedalNamesCoverElevenLevelsAndClampOutsideThem) {
  EXPECT_EQ(theme::MedalImage(0), "ui/medal_00.png");
  EXPECT_EQ(theme::MedalImage(3), "ui/medal_03.png");
  EXPECT_EQ(theme::MedalImage(10), "ui/medal_10.png");
  // Levels past either end take the nearest medal: -1 gives 00 and 11 gives 10.
  EXPECT_EQ(theme::MedalImage(-1), "ui/medal_00.png");
  EXPECT_EQ(theme::MedalImage(11), "ui/medal_10.png");
}

}  // namespace
