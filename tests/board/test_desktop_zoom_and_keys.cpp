// The desktop's zoom and keys on the board: the wheel zooms about the
// pointer (as a phone too), the slider's − and + step one notch, zooming
// out to the whole picture centres it, the wheel over the palette turns
// whole pages, and the keys zoom, pan and pick numbers.
#include <string>

#include "app/board_keys.h"
#include "app/zoom_wheel.h"
#include "board/board_fixture.h"
#include "controls/snap_scroll_rect.h"
#include "platform/ui/button.h"

namespace board_test {
namespace {

constexpr int kSide = 16;
constexpr int kNumbers = 12;  // two palette pages on a phone

// Opens one striped picture for each test and drives it through queued input events, so the checks
// cover the path from the event to the slider, camera, palette or selection. The derived phone
// fixture reuses all of it with the mobile flag set.
class DesktopZoomTest : public BoardTest {
 protected:
  explicit DesktopZoomTest(bool mobile = false) : BoardTest(mobile) {}
  // 16 × 16 cells of 12 numbers, in diagonal stripes.
  void SetUp() override {
    Texture colour(kSide, kSide), grey(kSide, kSide);
    for (int x = 0; x < kSide; ++x) {
      for (int y = 0; y < kSide; ++y) {
        // x + y runs from 0 to 30, so the remainder takes each value from 0 to 11. The first
        // column scanned, x = 0, meets them in order, which makes the cell with remainder n number
        // n + 1.
        const int n = (x + y) % kNumbers;
        // Red alone tells the numbers apart: its steps of 1/12 are about 21 levels of an 8-bit
        // channel, so no two colours merge when stored in the PNG. For n = 5 the colour is about
        // (0.42, 0.58, 1).
        const Color c{n / float(kNumbers), 1 - n / float(kNumbers), (n % 3) / 2.f, 1};
        colour.SetPixel(x, y, c);
        grey.SetPixel(x, y, GreyOf(c));
      }
    }
    StateOfGame::coloredSprite = ThroughPng(colour, folder_ / "colour_twelve.png");
    StateOfGame::noColoredSprite = ThroughPng(grey, folder_ / "grey_twelve.png");
    StateOfGame::libObjName = "twelve";
    cameraObject_->SetActive(true);
    boardObject_->SetActive(true);
    Frame();
    zoom_ = canvas_->GetComponentInChildren<ZoomWheel>();
    keys_ = canvas_->GetComponentInChildren<BoardKeys>();
    // A fatal failure in SetUp makes the test framework skip the test body, so tests may use both
    // pointers unchecked.
    ASSERT_NE(zoom_, nullptr);
    ASSERT_NE(keys_, nullptr);
  }
  // The move is queued ahead of the wheel and both are handled in one frame, so the pointer is
  // already at the spot when the notches arrive. Positive notches zoom in, or turn the palette
  // back a page.
  void Wheel(Vec2 at, float notches) {
    eng_.input().Queue(RawInputEvent{.type = RawInputEvent::Type::MouseMove, .position = at});
    eng_.input().Queue(RawInputEvent{.type = RawInputEvent::Type::Wheel, .position = at, .amount = notches});
    Frame();
  }
  // The parameter type needs its namespace because inside this class plain Key names this method.
  void Key(engine::Key key) {
    eng_.input().Queue(RawInputEvent{.type = RawInputEvent::Type::KeyDown, .key = key});
    Frame();
  }
  void TapOnScreen(const GameObject* object) { Tap(object->GetComponent<RectTransform>()->screenRect().center()); }
  Vec2 WorldUnder(Vec2 screen) const { return mCam_->ScreenToWorldPoint(screen); }
  Vec3 CameraAt() const { return cameraObject_->transform().position(); }

  ZoomWheel* zoom_ = nullptr;
  BoardKeys* keys_ = nullptr;
};

class PhoneZoomWheelTest : public DesktopZoomTest {
 protected:
  PhoneZoomWheelTest() : DesktopZoomTest(true) {}
};

TEST_F(DesktopZoomTest, TheWheelKeepsThePointUnderThePointer) {
  const Vec2 pointer{120, 380};  // left of the middle and low
  // Taken once, before the first notch, so small drifts that add up over the four notches would
  // fail too, not just a jump in one of them.
  const Vec2 before = WorldUnder(pointer);
  const float wide = mCam_->orthographicSize;
  for (int notch = 0; notch < 4; ++notch) {
    Wheel(pointer, 1);
    const Vec2 now = WorldUnder(pointer);
    EXPECT_NEAR(now.x, before.x, 1e-3f) << "notch " << notch;
    EXPECT_NEAR(now.y, before.y, 1e-3f) << "notch " << notch;
  }
  EXPECT_LT(mCam_->orthographicSize, wide);
  EXPECT_NEAR(slider_->value(), 4 * ZoomWheel::kStep, 1e-4f);
  // A few frames later the glide has not pulled it away.
  Frame(30);
  EXPECT_NEAR(WorldUnder(pointer).x, before.x, 1e-3f);
  EXPECT_NEAR(WorldUnder(pointer).y, before.y, 1e-3f);
}

// However large the picture, its numbers show a few notches in from the
// whole view; a small picture keeps its finer notches.
TEST_F(DesktopZoomTest, ThePicturesNumbersAreAFewNotchesInAtAnySize) {
  const Vec2 middle = ZoomWheel::ScreenMiddle();
  for (const int side : {16, 40, 200, 800, 1024}) {
    Leave();
    Texture colour(side, side), grey(side, side);
    colour.Fill({200, 60, 40, 255});
    grey.Fill({120, 120, 120, 255});
    StateOfGame::coloredSprite = std::make_shared<Texture>(colour);
    StateOfGame::noColoredSprite = std::make_shared<Texture>(grey);
    StateOfGame::libObjName = "side " + std::to_string(side);
    cameraObject_->SetActive(true);
    boardObject_->SetActive(true);
    Frame(2);
    const Tab* first = side_->tabs.front();
    ASSERT_FALSE(first->meshRenderer.enabled) << side << ": no numbers in the whole view";
    int notches = 0;
    while (!first->meshRenderer.enabled && notches < 20) {
      Wheel(middle, 1);
      Frame();
      ++notches;
    }
    EXPECT_LE(notches, ZoomWheel::kNotchesToNumbers) << "a picture " << side << " cells a side";
    if (side == 16) {
      EXPECT_NEAR(slider_->value(), notches * ZoomWheel::kStep, 1e-4f) << "the small picture's notch";
    }
  }
}

TEST_F(DesktopZoomTest, ZoomingOutToTheWholePictureCentresIt) {
  Wheel({100, 300}, 5);
  // The camera has to be off centre first, or the centring checks below would pass without
  // anything having moved.
  ASSERT_NE(CameraAt().x, 0);
  Wheel({100, 300}, -5);
  EXPECT_FLOAT_EQ(slider_->value(), 0);
  EXPECT_FLOAT_EQ(mCam_->orthographicSize, side_->maxMyOrthographicScale);
  Wait(1.5);
  EXPECT_NEAR(CameraAt().x, 0, 1e-3f);
  EXPECT_NEAR(CameraAt().y, 0, 1e-3f);

  // However the slider gets there: dragged back, say.
  Wheel({100, 300}, 5);
  slider_->SetValue(0);
  Wait(1.5);
  EXPECT_NEAR(CameraAt().x, 0, 1e-3f);
}

TEST_F(DesktopZoomTest, TheSlidersMinusAndPlusStepOneNotch) {
  GameObject* minus = slider_->gameObject()->FindChild("Minus");
  GameObject* plus = slider_->gameObject()->FindChild("Plus");
  ASSERT_TRUE(minus && plus);
  TapOnScreen(plus);
  TapOnScreen(plus);
  // Two taps on plus make two steps and the minus below takes one back, so both buttons are
  // checked against the same step as a wheel notch.
  EXPECT_NEAR(slider_->value(), 2 * ZoomWheel::kStep, 1e-4f) << "not the far end";
  TapOnScreen(minus);
  EXPECT_NEAR(slider_->value(), ZoomWheel::kStep, 1e-4f);
}

TEST_F(DesktopZoomTest, TheWheelOverThePaletteTurnsWholePagesAndDoesNotZoom) {
  SnapScrollRect* pager = palette_->myScrollView;
  ASSERT_GE(pager->screens, 2);
  const Vec2 over = pager->gameObject()->GetComponent<RectTransform>()->screenRect().center();
  Wheel(over, -1);
  EXPECT_EQ(pager->index, 1);
  // Three notches from page index 1 would ask for index 4; twelve numbers fill only two pages, so
  // the index must hold at 1.
  Wheel(over, -3);  // no page beyond the last
  EXPECT_EQ(pager->index, 1);
  Wait(1);
  EXPECT_NEAR(pager->horizontalNormalizedPosition(), pager->points[1], 0.01f) << "settled on the page, not between";
  Wheel(over, 1);
  EXPECT_EQ(pager->index, 0);
  EXPECT_FLOAT_EQ(slider_->value(), 0) << "the board did not zoom";
}

TEST_F(DesktopZoomTest, KeysZoomPanAndPickNumbers) {
  Key(engine::Key::ZoomIn);
  Key(engine::Key::ZoomIn);
  EXPECT_NEAR(slider_->value(), 2 * ZoomWheel::kStep, 1e-4f);
  Key(engine::Key::ZoomOut);
  EXPECT_NEAR(slider_->value(), ZoomWheel::kStep, 1e-4f);

  Wheel({270, 480}, 5);  // close enough to pan
  Wait(1);
  // Read after a wait, so that movement left over from the zoom is not counted as the keys'
  // panning.
  const Vec3 at = CameraAt();
  Key(engine::Key::Right);
  Key(engine::Key::Right);
  Wait(1);
  EXPECT_GT(CameraAt().x, at.x);
  Key(engine::Key::Up);
  Wait(1);
  EXPECT_GT(CameraAt().y, at.y);

  Key(engine::Key::Number3);
  EXPECT_EQ(StateOfGame::selectId, 3);
  Key(engine::Key::NextNumber);
  EXPECT_EQ(StateOfGame::selectId, 4);
  // Two steps back from 4 pass 3 and end on 2.
  Key(engine::Key::PreviousNumber);
  Key(engine::Key::PreviousNumber);
  EXPECT_EQ(StateOfGame::selectId, 2);
  // Nothing is painted in this test, so every number is still open and a step of -1 from 1 has to
  // wrap to 12.
  EXPECT_EQ(keys_->NextOpen(1, -1), kNumbers) << "round from the first to the last";
}

TEST_F(DesktopZoomTest, ATipNeverStaysOverTheCellJustPainted) {
  // The sound tip shows at the first tap on a cell, under the zoom tip.
  // Zoomed in, the picture lies under every place a tip can take.
  GameObject* tip = camera_->soundTutorial;
  ASSERT_TRUE(tip && !tip->activeInHierarchy());
  for (int step = 0; step < 4; ++step) Key(engine::Key::ZoomIn);
  Wait(1);
  const Rect home = tip->GetComponent<RectTransform>()->screenRect();
  Tab* under = nullptr;
  for (Tab* tab : side_->tabs) {
    if (!under && home.Contains(ScreenOf(tab))) under = tab;
  }
  ASSERT_NE(under, nullptr);
  Select(under->nmb);
  Tap(under);
  ASSERT_TRUE(under->drawedIs);
  ASSERT_TRUE(tip->activeInHierarchy());
  Frame();
  const Rect moved = tip->GetComponent<RectTransform>()->screenRect();
  EXPECT_FALSE(moved.Contains(ScreenOf(under)));
}

TEST_F(PhoneZoomWheelTest, AsAPhoneTheWheelStillZoomsAboutThePointer) {
  const Vec2 pointer{400, 600};
  const Vec2 before = WorldUnder(pointer);
  const float wide = mCam_->orthographicSize;
  Wheel(pointer, 3);
  // Checked on the camera, since the slider is not shown on a phone.
  EXPECT_LT(mCam_->orthographicSize, wide);
  EXPECT_FLOAT_EQ(fCam_->orthographicSize, mCam_->orthographicSize);
  EXPECT_NEAR(WorldUnder(pointer).x, before.x, 1e-3f);
  EXPECT_NEAR(WorldUnder(pointer).y, before.y, 1e-3f);
  // Far more notches than the range holds, so the size must stop at the limit. A 16-cell picture
  // opens near 1.78 * 16 / 20 = 1.42, and half of that, 0.71, is below the usual closest size of
  // 0.8.
  Wheel(pointer, 100);
  EXPECT_FLOAT_EQ(mCam_->orthographicSize, side_->ClosestOrthographicScale()) << "held at the closest";
}

}  // namespace
}  // namespace board_test
