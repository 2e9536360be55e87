/*
 * Drives the creator screen from a loaded photo to the stored pictures. LoadImage scales the
 * photo, dragging and zooming choose the square frame cut from it, the slider's divisor turns that
 * frame into a grid, and Apply writes a colour and a grey image and hands them to the board. The
 * tests check these results through the creator's public textures, PlayerPrefs, StateOfGame, the
 * files and the toast. Frame changes after a zoom are picked up on a later frame, so those tests
 * run Frames before they look.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "creator/color_merge.h"
#include "creator/creation_store.h"
#include "creator/frame_geometry.h"
#include "creator_fixture.h"
#include "platform/images/image_codec.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "support/data_log_capture.h"

namespace creator_test {
namespace {

namespace fs = std::filesystem;

// The frame holds the photo's S x S pixels from (c0, r0), row by row from the bottom.
void ExpectFrameAt(const MainCreater& creator, int c0, int r0) {
  // The sample points scale with the frame, so the check serves at each zoom. The corners show a
  // wrong origin or size, and the inner point is (100, 66) for a frame of 200.
  const Texture& frame = creator.myFrameTex;
  const int s = frame.width();
  for (const auto& [x, y] : {std::pair{0, 0}, {s - 1, 0}, {0, s - 1}, {s - 1, s - 1}, {s / 2, s / 3}}) {
    EXPECT_EQ(frame.GetPixel32(x, y), creator.imageTexture->GetPixel32(c0 + x, r0 + y)) << x << "," << y;
  }
}

TEST_F(CreatorTest, APhotoIsBroughtToA200PixelShorterSideAndCentredOnTheFrame) {
  struct Case {
    int width, height;
    int loadedWidth, loadedHeight;
    // The photo's offset from the frame, so at scale 1 it is the negative of c0 and r0.
    Vec2 position;
    int c0, r0;  // the frame's lower-left photo pixel
  };
  // The shorter side becomes 200 and the longer follows in proportion: 4000 x 3000 gives 4000 x
  // 200 / 3000 = 266.7, so 267. The spare length is halved and its fraction dropped: (267 - 200) /
  // 2 = 33.5 puts the frame at column 33. Without the bound on strips, 1 x 10000 would grow to 200
  // x 2,000,000.
  const Case cases[] = {
      {1000, 1000, 200, 200, {0, 0}, 0, 0},
      {300, 450, 200, 300, {0, -50}, 0, 50},  // rows 50 to 249
      {4000, 3000, 267, 200, {-33, 0}, 33, 0},
      {301, 200, 301, 200, {-50, 0}, 50, 0},  // columns 50 to 249
      // Strips longer than 250:1 are held to 50,000 pixels along their length.
      {1, 10000, 200, 50000, {0, -24900}, 0, 24900},
      {10000, 2, 50000, 200, {-24900, 0}, 24900, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    creator().LoadImage(Numbered(c.width, c.height));
    ASSERT_TRUE(creator().hasPhoto());
    EXPECT_EQ(creator().imageTexture->width(), c.loadedWidth);
    EXPECT_EQ(creator().imageTexture->height(), c.loadedHeight);
    EXPECT_EQ(creator().myOrigWidth, c.loadedWidth);
    EXPECT_EQ(creator().photoPosition(), c.position);
    EXPECT_EQ(creator().myFrameTex.width(), 200);
    ExpectFrameAt(creator(), c.c0, c.r0);
    EXPECT_TRUE(creator().setButton->interactable());
  }
}

TEST_F(CreatorTest, ZoomGoesFrom1To3InElevenStepsAndTheFrameShrinksTo67) {
  creator().LoadImage(Numbered(400, 300));
  creator().Zoom(false);
  Frames(2);
  EXPECT_FLOAT_EQ(creator().scale, 1.0f) << "zooming out at 1.0 changes nothing";
  // Each step adds 0.2 to the scale and the width is 200 / scale, rounded: 200 / 1.2 = 166.7 gives
  // 167, and 200 / 2.8 = 71.4 gives 71.
  const int widths[] = {200, 167, 143, 125, 111, 100, 91, 83, 77, 71, 67};
  // Eleven widths need ten steps, so the last Zoom in this loop is already made at 3.0 and must
  // leave the scale alone.
  for (int step = 0; step < 11; ++step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(creator().myFrameTex.width(), widths[step]);
    EXPECT_EQ(FrameGeometry::FrameWidth(creator().scale), widths[step]);
    creator().Zoom(true);
    Frames(2);  // the frame is cut again on the next frame
  }
  // A tolerance is needed because 0.2 has no exact float value.
  EXPECT_NEAR(creator().scale, 3.0f, 1e-5f);
  EXPECT_EQ(creator().myFrameTex.width(), 67) << "zooming in at 3.0 changes nothing";
}

TEST_F(CreatorTest, ThePhotoCoversTheFrameWhereverItIsDraggedAtEveryZoom) {
  creator().LoadImage(Numbered(300, 450));
  for (int level = 0; level < 11; ++level) {
    // Four pushes run far past the photo's edges, one for each side, and the last is a small
    // slanting one that starts from wherever the clamping left the photo.
    for (const Vec2 push : {Vec2{-5000, 0}, Vec2{5000, 0}, Vec2{0, -5000}, Vec2{0, 5000}, Vec2{37, -21}}) {
      creator().DragBy(push);
      const int s = creator().myFrameTex.width();
      const Vec2 at = creator().photoPosition();
      // The position is in zoomed units, so dividing by the scale gives photo pixels: -66 at scale
      // 2 is column 33. The sign turns because the photo moves left to show columns further right.
      const int c0 = FrameGeometry::RoundEven(-at.x / creator().scale);
      const int r0 = FrameGeometry::RoundEven(-at.y / creator().scale);
      EXPECT_GE(c0, 0);
      EXPECT_GE(r0, 0);
      EXPECT_LE(c0 + s, creator().imageTexture->width()) << "level " << level;
      EXPECT_LE(r0 + s, creator().imageTexture->height()) << "level " << level;
      // The bounds above are EXPECTs, so the test goes on when one fails. Holding the origin here
      // keeps the pixel reads inside the photo even then.
      ExpectFrameAt(creator(), std::min(c0, creator().imageTexture->width() - s),
                    std::min(r0, creator().imageTexture->height() - s));
    }
    // After the eleventh level the scale is at its limit and this changes nothing.
    creator().Zoom(true);
    Frames(2);
  }
}

TEST_F(CreatorTest, WithoutAPhotoDragZoomSliderAndCreateDoNothing) {
  EXPECT_FALSE(creator().hasPhoto());
  EXPECT_FALSE(creator().setButton->interactable());
  creator().DragBy({10, 10});
  creator().Zoom(true);
  SetDivisor(2);
  creator().Apply();
  Frames(2);
  EXPECT_TRUE(creator().myFrameTex.empty());
  // The slider was moved above, yet no grid may be built without a frame to sample.
  EXPECT_EQ(creator().texColor, nullptr);
  EXPECT_FLOAT_EQ(creator().scale, 1.0f);
  // An empty list shows that Apply stopped before it named a picture.
  EXPECT_EQ(PlayerPrefs::GetString("mycreate_items"), "");
}

TEST_F(CreatorTest, TheSliderGivesTheGridSize) {
  struct Case {
    int frame;
    float divisor;
    int grid;
  };
  // The grid size is cut down, not rounded as the frame width is: 67 / 2.5 = 26.8 gives 26, and
  // 200 / 12 = 16.7 gives 16.
  for (const Case& c : {Case{200, 4, 50}, Case{200, 1, 200}, Case{67, 2.5f, 26}, Case{200, 12, 16}}) {
    EXPECT_EQ(FrameGeometry::GridSize(c.frame, c.divisor), c.grid) << c.frame << " / " << c.divisor;
  }
  creator().LoadImage(Numbered(1000, 1000));
  SetDivisor(4);
  EXPECT_EQ(creator().texColor->width(), 50);
  EXPECT_EQ(creator().texNoColor->width(), 50);
  EXPECT_EQ(creator().gridSizeText->text(), "50 \u00d7 50");
  SetDivisor(1);
  ASSERT_EQ(creator().texColor->width(), 200);
  EXPECT_EQ(creator().texColor->GetPixels32(), creator().myFrameTex.GetPixels32()) << "v = 1 keeps the frame as it is";
  // The reset puts the slider in the middle of its range.
  screen_->SetActive(false);
  screen_->SetActive(true);
  EXPECT_FLOAT_EQ(creator().mySlider->value(), (MainCreater::kSliderMin + MainCreater::kSliderMax) / 2);
  // The same reset drops the photo, so a creator that is opened again starts empty.
  EXPECT_FALSE(creator().hasPhoto());
}

TEST_F(CreatorTest, ThePreviewIsGreyAndTransparentPixelsStayTransparentInBothImages) {
  // At 200 x 200 the photo is not scaled, and with divisor 1 below neither is the frame, so a grid
  // pixel can be checked at the very place where it was set here.
  auto photo = Filled(200, 200, {255, 0, 0, 255});
  for (int x = 0; x < 100; ++x) photo->SetPixel32(x, 10, {0, 0, 0, 0});
  creator().LoadImage(photo);
  SetDivisor(1);
  EXPECT_EQ(creator().texNoColor->GetPixel32(150, 150), (Color32{76, 76, 76, 255})) << "0.299 x 255 = 76.245";
  EXPECT_EQ(creator().texNoColor->GetPixel32(5, 10), (Color32{0, 0, 0, 0}));
  EXPECT_EQ(creator().texColor->GetPixel32(5, 10), (Color32{0, 0, 0, 0}));
  // The player sees the grey texture, not the coloured one.
  EXPECT_EQ(creator().myPreview->sprite().texture, creator().texNoColor);

  creator().Apply();
  const auto colour = ImageCodec::DecodeFile(DataFolder::PathFor("colorImage_c1.png"));
  const auto grey = ImageCodec::DecodeFile(DataFolder::PathFor("grayImage_c1.png"));
  ASSERT_TRUE(colour && grey);
  // The stored files must agree with the textures on screen, transparent pixels included.
  EXPECT_EQ(colour->GetPixel32(5, 10), (Color32{0, 0, 0, 0}));
  EXPECT_EQ(grey->GetPixel32(5, 10), (Color32{0, 0, 0, 0}));
  EXPECT_EQ(colour->GetPixel32(150, 150), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(grey->GetPixel32(150, 150), (Color32{76, 76, 76, 255}));
}

// A sticker as paint programs save it: a pink disc with a black outline on a
// background whose pixels keep a colour under alpha 0. Every visible pixel
// makes a cell, the outline stays black, and the colour and grey images
// agree on which pixels are cells.
TEST_F(CreatorTest, ATransparentPngKeepsEveryVisiblePixelAndItsOutline) {
  constexpr int kSide = 30;
  // The background has the same red, green and blue as the disc, so alpha alone tells the two
  // apart.
  const Color32 pink{253, 129, 181, 255}, black{0, 0, 0, 255}, under{253, 129, 181, 0};
  Texture sticker(kSide, kSide);
  int visible = 0;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      // 14.5 is the middle of pixels 0 to 29. Pixel (14, 3) lies about 11.5 away and so falls in
      // the outline, which runs from 11 up to 13.5.
      const float d = std::hypot(x - 14.5f, y - 14.5f);
      const Color32 c = d < 11 ? pink : d < 13.5f ? black : under;
      sticker.SetPixel32(x, y, c);
      visible += c.a != 0;
    }
  }
  const fs::path file = folder_ / "sticker.png";
  const auto png = ImageCodec::EncodePng(sticker);
  ASSERT_TRUE(DataFolder::WriteAll(file, std::span<const uint8_t>(png)));
  auto photo = ImageCodec::DecodeFile(file, engine::ImageLimits::Photo());
  ASSERT_TRUE(photo);
  creator().LoadImage(std::make_shared<Texture>(std::move(*photo)));
  // The sticker is enlarged to 200 on loading and comes back to 30 here, so the grid can be held
  // against the drawing.
  SetDivisor(6.6f);  // about the sticker's own size: 200 / 6.6 = 30
  ASSERT_EQ(creator().texColor->width(), kSide);
  // Counted before Apply, while the colours are not yet merged. The stored picture must later have
  // exactly this many cells.
  const int shown = static_cast<int>(std::count_if(creator().colorTexColors.begin(), creator().colorTexColors.end(),
                                                   [](Color32 c) { return c.a != 0; }));
  // Scaling up and down again may shift pixels at the rim, so a difference of up to 30 is
  // accepted.
  EXPECT_NEAR(shown, visible, kSide) << "the grid holds about the sticker's pixels";
  creator().Apply();
  const auto colour = ImageCodec::DecodeFile(DataFolder::PathFor("colorImage_c1.png"));
  const auto grey = ImageCodec::DecodeFile(DataFolder::PathFor("grayImage_c1.png"));
  ASSERT_TRUE(colour && grey);
  int cells = 0, outline = 0, disagree = 0;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const Color32 c = colour->GetPixel32(x, y), g = grey->GetPixel32(x, y);
      const bool cell = !ColorMerge::IsBackground(c);
      cells += cell;
      outline += c == black;
      // A cell is judged by IsBackground in the colour image and by alpha in the grey one. Both
      // must give the same answer for each pixel.
      disagree += cell != (g.a != 0);
      // A pixel that is no cell must be zero in all four channels, so the pink under alpha 0 must
      // not reach the file.
      if (!cell) {
        EXPECT_EQ(c, (Color32{0, 0, 0, 0})) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(cells, shown) << "every visible pixel is a cell";
  // The drawn ring covers about 3.14 x (13.5 x 13.5 - 11 x 11) = 192 pixels. The bound is kept
  // low, as the edges may blend with their neighbours.
  EXPECT_GT(outline, 60) << "the black outline is still there";
  EXPECT_EQ(disagree, 0) << "colour and grey images differ on which pixels are cells";
}

TEST_F(CreatorTest, CreatingNamesThePicturesC1ThenC2AndHandsThemToTheBoard) {
  creator().LoadImage(Numbered(600, 400));
  SetDivisor(4);
  creator().Apply();
  EXPECT_EQ(PlayerPrefs::GetString("mycreate_items"), "c1");
  EXPECT_EQ(PlayerPrefs::GetInt("last_create_item"), 1);
  EXPECT_EQ(StateOfGame::libObjName, "c1");
  ASSERT_TRUE(StateOfGame::coloredSprite && StateOfGame::noColoredSprite);
  EXPECT_EQ(StateOfGame::coloredSprite->width(), 50);
  // The same photo is still loaded, so a second Apply makes a new picture and does not overwrite
  // the first.
  creator().Apply();
  EXPECT_EQ(PlayerPrefs::GetString("mycreate_items"), "c1|c2");
  EXPECT_EQ(StateOfGame::libObjName, "c2");
  for (const char* file : {"colorImage_c1.png", "grayImage_c1.png", "colorImage_c2.png", "grayImage_c2.png"}) {
    EXPECT_TRUE(fs::exists(DataFolder::PathFor(file))) << file;
  }
  const auto stored = ImageCodec::DecodeFile(DataFolder::PathFor("colorImage_c2.png"));
  ASSERT_TRUE(stored);
  // Apply leaves its final colours in colorTexColors, so they can be compared with the file
  // directly.
  EXPECT_EQ(stored->GetPixels32(), creator().colorTexColors) << "the file holds the merged colours";
}

TEST_F(CreatorTest, AFrameWithNothingToPaintCreatesNothingAndSaysSo) {
  // Opaque white counts as background just as full transparency does.
  for (const Color32 background : {Color32{255, 255, 255, 255}, Color32{0, 0, 0, 0}}) {
    creator().LoadImage(Filled(300, 300, background));
    creator().Apply();
    EXPECT_EQ(ToastText(), "Nothing to paint in this frame");
    EXPECT_EQ(PlayerPrefs::GetString("mycreate_items"), "");
    // The counter must not move either, or the next picture would skip a name.
    EXPECT_EQ(PlayerPrefs::GetInt("last_create_item"), 0);
    EXPECT_FALSE(fs::exists(DataFolder::PathFor("colorImage_c1.png")));
    EXPECT_EQ(StateOfGame::libObjName, "");
  }
}

// A folder where the grey image must go: the rename over it fails, even for root.
TEST_F(CreatorTest, APictureWhoseFilesCannotBeWrittenIsNotListedAndTheNameIsGivenAgainLater) {
  creator().LoadImage(Numbered(400, 400));
  SetDivisor(4);
  // One picture is stored first, so that the failure below has a list, a counter and a board entry
  // it could spoil.
  creator().Apply();
  ASSERT_EQ(PlayerPrefs::GetString("mycreate_items"), "c1");
  const fs::path blocked = DataFolder::PathFor("grayImage_c2.png");
  // This makes the grey image's own path a folder, and one that is not empty.
  fs::create_directories(blocked / "in-the-way");
  tests::LogCapture log;
  creator().Apply();
  EXPECT_EQ(ToastText(), "Couldn't save the picture");
  EXPECT_EQ(PlayerPrefs::GetString("mycreate_items"), "c1") << "the list names only pictures with files";
  EXPECT_EQ(PlayerPrefs::GetInt("last_create_item"), 1);
  EXPECT_FALSE(fs::exists(DataFolder::PathFor("colorImage_c2.png"))) << "the half-made picture's file goes";
  EXPECT_TRUE(fs::exists(DataFolder::PathFor("colorImage_c1.png"))) << "what was stored stays";
  EXPECT_EQ(StateOfGame::libObjName, "c1") << "the board is not handed a picture without files";
  EXPECT_NE(log.text().find("could not be saved"), std::string::npos) << log.text();

  fs::remove_all(blocked);
  creator().Apply();
  // The failed attempt used up no number: the next picture is c2, not c3.
  EXPECT_EQ(PlayerPrefs::GetString("mycreate_items"), "c1|c2");
}

// Starts as the player does when choosing a photo, with the list of creations shown and the
// creator hidden, so a test can see which of the two a pick leaves open.
class PickedPhoto : public CreatorTest {
 protected:
  PickedPhoto() {
    list_ = GameObject::Create("CreateListObjs", canvas_);
    controller_->footerParts.createListObjs = list_;
    screen_->SetActive(false);
  }
  GameObject* list_ = nullptr;
};

TEST_F(PickedPhoto, APhotoThatCannotBeReadGivesTheLogLineAndTheToastAndTheListStays) {
  const fs::path text = folder_ / "notes.jpg", cut = folder_ / "cut.jpg", huge = folder_ / "huge.png",
                 missing = folder_ / "gone.png";
  std::ofstream(text) << "not a photo at all";
  const auto rocket = DataFolder::ReadAll(fs::path(TESSERA_SOURCE_DIR) / "tests/photos/rocket.jpg");
  ASSERT_TRUE(rocket);
  // Half the bytes keep the start of a real JPEG, so this file fails later than the plain text
  // does.
  DataFolder::WriteAll(cut, std::span(rocket->data(), rocket->size() / 2));
  // A PNG header claiming 12,000 x 12,000: over the photo bound, refused unread.
  std::vector<uint8_t> header = ImageCodec::EncodePng(Texture(2, 2));
  // In a PNG the width is at bytes 16 to 19 and the height at 20 to 23, highest byte first. 12000
  // is 0x2EE0, so the loop writes 00 00 2E E0.
  for (int i = 0; i < 4; ++i) header[16 + i] = static_cast<uint8_t>(12000u >> (24 - 8 * i));
  for (int i = 0; i < 4; ++i) header[20 + i] = static_cast<uint8_t>(12000u >> (24 - 8 * i));
  DataFolder::WriteAll(huge, header);
  for (const fs::path& path : {text, cut, huge, missing}) {
    SCOPED_TRACE(path.filename().string());
    tests::LogCapture log;
    controller_->photoPick().OnImagePicked(path.string(), -1);
    EXPECT_NE(log.text().find("Couldn't load texture from " + path.string()), std::string::npos) << log.text();
    EXPECT_EQ(ToastText(), "Couldn't load texture");
    // A failed pick must leave both screens as they were, so the player can choose again.
    EXPECT_TRUE(list_->activeSelf());
    EXPECT_FALSE(screen_->activeSelf());
    EXPECT_FALSE(creator().hasPhoto());
  }
}

TEST_F(PickedPhoto, APickedPhotoOpensTheCreatorWithIt) {
  tests::LogCapture log;
  controller_->photoPick().OnImagePicked((fs::path(TESSERA_SOURCE_DIR) / "tests/photos/chelsea.png").string(), -1);
  EXPECT_NE(log.text().find("Image path: "), std::string::npos);
  EXPECT_FALSE(list_->activeSelf());
  EXPECT_TRUE(screen_->activeSelf());
  ASSERT_TRUE(creator().hasPhoto());
  EXPECT_EQ(creator().imageTexture->height(), 200);
  // 451 x 200 / 300 = 300.7, rounded to 301.
  EXPECT_EQ(creator().imageTexture->width(), 301);  // 451 x 300
  EXPECT_TRUE(creator().setButton->interactable());

  // An empty path is how a cancelled pick arrives, and it must not clear the photo loaded before.
  controller_->photoPick().OnImagePicked("", -1);  // cancelled: nothing changes
  EXPECT_TRUE(creator().hasPhoto());
}

}  // namespace
}  // namespace creator_test

namespace creator_test {
namespace {

TEST_F(CreatorTest, TwoFingersMovingApartZoomInAndTogetherZoomOut) {
  creator().LoadImage(Numbered(400, 300));
  // Both touches keep y at 400, so the distance between them is simply the difference in x.
  auto touch = [&](RawInputEvent::Type type, int id, float x) {
    eng_.input().Queue({.type = type, .id = id, .position = {x, 400}});
  };
  touch(RawInputEvent::Type::TouchDown, 1, 200);
  touch(RawInputEvent::Type::TouchDown, 2, 300);
  Frames(2);
  for (float right = 300; right <= 420; right += 10) {  // 100 apart to 220: three steps of a quarter
    // Each move gets its own frame, so the fingers part gradually and not in one jump.
    touch(RawInputEvent::Type::TouchMove, 2, right);
    Frames();
  }
  Frames(2);
  // Three steps of 0.2 bring the scale from 1.0 to 1.6, and 200 / 1.6 = 125.
  EXPECT_NEAR(creator().scale, 1.6f, 1e-4f);
  EXPECT_EQ(creator().myFrameTex.width(), 125);
  for (float right = 420; right >= 300; right -= 10) {
    touch(RawInputEvent::Type::TouchMove, 2, right);
    Frames();
  }
  Frames(2);
  // Closing the fingers must undo at least one step of 0.2. How many steps is left open.
  EXPECT_LT(creator().scale, 1.6f - 0.1f);
  // Both touches are lifted so that the gesture does not stay open when the test ends.
  touch(RawInputEvent::Type::TouchUp, 1, 200);
  touch(RawInputEvent::Type::TouchUp, 2, 300);
  Frames(2);
}

}  // namespace
}  // namespace creator_test
