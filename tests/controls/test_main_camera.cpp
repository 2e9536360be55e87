#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "camera_fixture.h"
#include "platform/loop/tween.h"
#include "platform/ui/slider.h"
#include "services/play_options.h"

namespace controls_test {
namespace {

using T = RawInputEvent::Type;

// The same one-pointer pan with the mouse and with one finger.
class PanTest : public CameraTest, public ::testing::WithParamInterface<bool> {
 protected:
  PanTest() : CameraTest(GetParam()) {}
};

TEST_P(PanTest, TheBoardFollowsTheFinger) {
  const Vec2 from = kScreenCentre;
  const Vec2 to = from + Vec2{kPixelsPerUnit, kPixelsPerUnit / 2};  // one unit right, half a unit up
  const Vec2 pressed = mCam_->ScreenToWorldPoint(from);
  Down(from);
  MoveInSteps(from, to, 10);
  Frame(180);
  EXPECT_TRUE(controller_->isDrag);
  EXPECT_NEAR(CameraAt().x, -1, 1e-2f);
  EXPECT_NEAR(CameraAt().y, -0.5f, 1e-2f);
  EXPECT_FLOAT_EQ(CameraAt().z, -10);
  // The point first pressed lies under the finger again.
  const Vec2 under = mCam_->ScreenToWorldPoint(to);
  EXPECT_NEAR(under.x, pressed.x, 1e-2f);
  EXPECT_NEAR(under.y, pressed.y, 1e-2f);

  Up(to);
  EXPECT_FALSE(controller_->isDrag);
}

TEST_P(PanTest, ATapDoesNotMoveTheBoard) {
  Down(kScreenCentre);
  Up(kScreenCentre);
  Frame(60);
  EXPECT_EQ(CameraAt(), (Vec3{0, 0, -10}));
}

TEST_P(PanTest, PanningIsBlockedWhilePaintingByDrag) {
  controller_->isDragDisable = true;
  Down(kScreenCentre);
  MoveInSteps(kScreenCentre, kScreenCentre + Vec2{150, 0}, 10);
  Frame(60);
  EXPECT_FALSE(controller_->isDrag);
  EXPECT_EQ(CameraAt(), (Vec3{0, 0, -10}));
  Up(kScreenCentre + Vec2{150, 0});
}

INSTANTIATE_TEST_SUITE_P(Pointers, PanTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Finger" : "Mouse"); });

struct BoundsCase {
  const char* name;
  float halfBoard;  // the board spans -halfBoard .. +halfBoard
  float k0;
  float dragPixels;  // positive: the finger moves right, the camera left
  float expectedX;
};

class PanBoundsTest : public CameraTest, public ::testing::WithParamInterface<BoundsCase> {};

// At size 5 the view is 2.8125 units wide on each side of the camera.
TEST_P(PanBoundsTest, ThePanStopsAtTheBoardsBounds) {
  const BoundsCase& c = GetParam();
  side_->myMinX = -c.halfBoard;
  side_->myMaxX = c.halfBoard;
  controller_->k0 = c.k0;
  const Vec2 from{270 - c.dragPixels / 2, 480};
  const Vec2 to{270 + c.dragPixels / 2, 480};
  Down(from);
  for (int i = 1; i <= 30; ++i) {
    Move(from + (to - from) * (i / 30.f));
    if (c.k0 == 0 && c.halfBoard > HalfWidth()) {
      // The board's edges never come inside the screen's edges.
      ASSERT_GE(CameraAt().x - HalfWidth(), -c.halfBoard - 1e-4f);
      ASSERT_LE(CameraAt().x + HalfWidth(), c.halfBoard + 1e-4f);
    }
  }
  Frame(180);
  EXPECT_NEAR(CameraAt().x, c.expectedX, 1e-3f);
  Up(to);
}

INSTANTIATE_TEST_SUITE_P(Boards, PanBoundsTest,
                         ::testing::Values(BoundsCase{"LeftEdgeStopsAtTheScreensLeftEdge", 5, 0, 480, -5 + 2.8125f},
                                           BoundsCase{"RightEdgeStopsAtTheScreensRightEdge", 5, 0, -480, 5 - 2.8125f},
                                           BoundsCase{"MarginBesideANarrowBoard", 5, 0.5f, 480, -5 + 2.8125f * 0.5f},
                                           // Narrower than the view, the bounds cross: below the low
                                           // bound gives it, anything else the high bound.
                                           BoundsCase{"CrossedBoundsBelowGiveTheLowBound", 2, 0, 300, -2 + 2.8125f},
                                           BoundsCase{"CrossedBoundsAboveGiveTheHighBound", 2, 0, -300, 2 - 2.8125f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, VerticalBoundsFollowTheLowerAndUpperMargins) {
  controller_->k1 = 0.4f;                    // lowest camera y = -5 + 5 × 0.4
  controller_->k2 = 0.6f;                    // highest camera y = 5 - 5 × 0.6
  const Vec2 low{270, 100}, high{270, 860};  // between the palette bar and the top bar
  Down(low);
  MoveInSteps(low, high, 20);
  Frame(240);
  EXPECT_NEAR(CameraAt().y, -3, 1e-3f);
  Up(high);
  Down(high);
  MoveInSteps(high, low, 20);
  Frame(240);
  EXPECT_NEAR(CameraAt().y, 2, 1e-3f);
  Up(low);
}

// One physics step of 0.02 s covers 20 % of the way across and, on a smooth
// step, 10.4 % of the way up.
TEST_F(CameraTest, TheCameraGlidesFasterAcrossThanUp) {
  controller_->targetPosX = 1;
  controller_->targetPosY = 1;
  Steps(1);
  EXPECT_NEAR(CameraAt().x, 0.2f, 1e-5f);
  EXPECT_NEAR(CameraAt().y, 0.104f, 1e-5f);
  EXPECT_FLOAT_EQ(CameraAt().z, -10);
}

TEST_F(CameraTest, WithLessMotionTheCameraJumpsAndEveryTweenEndsAtOnce) {
  PlayerPrefs::SetInt("reduced_motion_enabled", 1);
  PlayOptions::Apply();
  controller_->targetPosX = 1;
  controller_->targetPosY = -2;
  Steps(1);
  EXPECT_EQ(CameraAt(), (Vec3{1, -2, -10}));
  float zoom = 0;
  engine::Tweens::Value(cameraObject_, 0, 1, 2, [&zoom](float value) { zoom = value; });
  Frame();
  EXPECT_EQ(zoom, 1);
  PlayerPrefs::SetInt("reduced_motion_enabled", 0);
  PlayOptions::Apply();
  EXPECT_FALSE(engine::Tweens::Instant());
}

TEST_F(CameraTest, TheCameraHoldsStillWhileTheCompletionPanelShows) {
  panel_->SetActive(true);
  controller_->targetPosX = 2;
  controller_->targetPosY = -1;
  Frame(60);
  EXPECT_EQ(CameraAt(), (Vec3{0, 0, -10}));
  panel_->SetActive(false);
  Frame(120);
  EXPECT_NEAR(CameraAt().x, 2, 1e-3f);
  EXPECT_NEAR(CameraAt().y, -1, 1e-3f);
}

TEST_F(CameraTest, EveryPictureOpensCentred) {
  Down(kScreenCentre);
  MoveInSteps(kScreenCentre, kScreenCentre + Vec2{150, -100}, 10);
  Frame(60);
  Up(kScreenCentre + Vec2{150, -100});
  ASSERT_LT(CameraAt().x, -1);

  mCam_->orthographicSize = 3.5f;
  Reopen();
  EXPECT_EQ(CameraAt(), (Vec3{0, 0, -10}));
  EXPECT_EQ(controller_->targetPosX, 0);
  EXPECT_EQ(controller_->targetPosY, 0);
  EXPECT_FLOAT_EQ(controller_->startSize, 3.5f);
  Frame(60);
  EXPECT_EQ(CameraAt(), (Vec3{0, 0, -10}));
}

TEST_F(CameraTest, TheSoundTipShowsOnceForGood) {
  EXPECT_FALSE(PlayerPrefs::HasKey("Sounded"));
  controller_->ShowSoundTutorial();
  EXPECT_TRUE(soundTip_->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("Sounded"), 1);

  soundTip_->SetActive(false);
  controller_->ShowSoundTutorial();
  OpenPrefs();
  controller_->ShowSoundTutorial();
  EXPECT_FALSE(soundTip_->activeSelf());
}

TEST_F(CameraTest, LeavingHidesTheTips) {
  controller_->ShowSoundTutorial();
  ASSERT_TRUE(zoomTip_->activeSelf());
  controller_->SetEnabled(false);
  EXPECT_FALSE(zoomTip_->activeSelf());
  EXPECT_FALSE(soundTip_->activeSelf());
}

// The painting tip follows the zoom until the player has painted by drag;
// its last child is the scene's own and is left alone.
TEST_F(CameraTest, ThePaintingTipShowsWhenZoomedInClose) {
  const size_t last = paintTip_->childCount() - 1;
  ASSERT_GE(last, 1u);
  GameObject* close = paintTip_->child(last);
  Steps(2);
  EXPECT_FALSE(paintTip_->activeSelf());

  mCam_->orthographicSize = 2;
  Steps(1);
  EXPECT_TRUE(paintTip_->activeSelf());
  for (size_t i = 0; i < last; ++i) EXPECT_TRUE(paintTip_->child(i)->activeSelf()) << paintTip_->child(i)->name();
  close->SetActive(false);

  PlayerPrefs::SetInt("GetIt", 1);
  Steps(1);
  EXPECT_TRUE(paintTip_->activeSelf());
  for (size_t i = 0; i < last; ++i) EXPECT_FALSE(paintTip_->child(i)->activeSelf()) << paintTip_->child(i)->name();
  EXPECT_FALSE(close->activeSelf());
}

TEST_F(CameraTest, TheZoomTipShowsEachOpeningUntilTheFirstCloseZoom) {
  EXPECT_TRUE(zoomTip_->activeSelf());
  EXPECT_TRUE(PlayerPrefs::HasKey("Zoomed"));
  EXPECT_EQ(PlayerPrefs::GetInt("Zoomed"), 0);
  zoomTip_->SetActive(false);
  Reopen();
  EXPECT_TRUE(zoomTip_->activeSelf());
}

// Without touch the board's slider sets both cameras' sizes. A size of 2 or
// less with the slider at rest is a small picture's whole view, not a zoom.
TEST_F(CameraTest, ZoomingInWithTheSliderAlsoEndsTheZoomTip) {
  GameObject* track =
      UiBuilder::Child(UiBuilder::CreateCanvas("Bar")->gameObject(), "ZoomSlider", UiLayout::Centered({400, 80}))
          ->gameObject();
  Slider* slider = track->AddComponent<Slider>();
  side_->mySlider = slider;
  mCam_->orthographicSize = fCam_->orthographicSize = 1.8f;
  Steps(3);
  EXPECT_TRUE(zoomTip_->activeSelf()) << "the slider has not moved";
  EXPECT_EQ(PlayerPrefs::GetInt("Zoomed"), 0);

  slider->SetValue(0.5f);
  mCam_->orthographicSize = fCam_->orthographicSize = 2.2f;
  Steps(2);
  EXPECT_TRUE(zoomTip_->activeSelf());
  mCam_->orthographicSize = fCam_->orthographicSize = 2;
  Steps(1);
  EXPECT_FALSE(zoomTip_->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("Zoomed"), 1);
}

// Two fingers: finger 0 on the left, finger 1 on the right of the centre.
TEST_F(PhoneCameraTest, PinchingApartZoomsInByTheStepAndTheDistance) {
  Vec2 left{170, 480}, right{370, 480};
  Finger(T::TouchDown, 0, left);
  Frame();
  Finger(T::TouchDown, 1, right);
  Frame(2);
  ASSERT_FLOAT_EQ(mCam_->orthographicSize, 5);
  // Spread by 40 pixels in a frame that runs exactly one physics step.
  for (int attempt = 0; attempt < 6; ++attempt) {
    const int before = steps_->steps;
    left.x -= 20;
    right.x += 20;
    Finger(T::TouchMove, 0, left);
    Finger(T::TouchMove, 1, right);
    Frame();
    if (steps_->steps == before + 1) break;
    ASSERT_FLOAT_EQ(mCam_->orthographicSize, 5);  // no step, no zoom
  }
  // 5 - 0.02 × 40 × (5 × 0.125)
  EXPECT_NEAR(mCam_->orthographicSize, 4.5f, 1e-5f);
  EXPECT_FLOAT_EQ(fCam_->orthographicSize, mCam_->orthographicSize);
  EXPECT_EQ(CameraAt(), (Vec3{0, 0, -10}));  // the centre stays
}

struct PinchLimitCase {
  const char* name;
  float pixelsPerFrame;  // each finger, outwards
  int frames;
  float expectedSize;
};

class PinchLimitTest : public PhoneCameraTest, public ::testing::WithParamInterface<PinchLimitCase> {};

// The fingers pinch along the screen's height, where there is room.
TEST_P(PinchLimitTest, PinchingStopsAtTheSizeLimits) {
  const PinchLimitCase& c = GetParam();
  Vec2 lower{270, 420}, upper{270, 540};
  Finger(T::TouchDown, 0, lower);
  Frame();
  Finger(T::TouchDown, 1, upper);
  Frame();
  for (int i = 0; i < c.frames; ++i) {
    lower.y -= c.pixelsPerFrame;
    upper.y += c.pixelsPerFrame;
    Finger(T::TouchMove, 0, lower);
    Finger(T::TouchMove, 1, upper);
    Frame();
    ASSERT_FLOAT_EQ(fCam_->orthographicSize, mCam_->orthographicSize);
    ASSERT_GE(mCam_->orthographicSize, side_->myMinOrthographicScale);
    ASSERT_LE(mCam_->orthographicSize, side_->maxMyOrthographicScale);
  }
  EXPECT_FLOAT_EQ(mCam_->orthographicSize, c.expectedSize);
}

INSTANTIATE_TEST_SUITE_P(Limits, PinchLimitTest,
                         ::testing::Values(PinchLimitCase{"ApartStopsAtTheClosestZoom", 40, 10, 0.8f},
                                           PinchLimitCase{"TogetherStopsAtTheWholePicture", -2, 28, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhoneCameraTest, TheFirstCloseZoomEndsTheZoomTipForGood) {
  ASSERT_TRUE(zoomTip_->activeSelf());
  Vec2 lower{270, 470}, upper{270, 490};
  Finger(T::TouchDown, 0, lower);
  Frame();
  Finger(T::TouchDown, 1, upper);
  Frame();
  while (fCam_->orthographicSize > 2) {
    lower.y -= 30;
    upper.y += 30;
    Finger(T::TouchMove, 0, lower);
    Finger(T::TouchMove, 1, upper);
    Frame();
    ASSERT_GT(lower.y, 0) << "the pinch never reached size 2";
    if (fCam_->orthographicSize > 2) {
      ASSERT_TRUE(zoomTip_->activeSelf());
    }
  }
  EXPECT_FALSE(zoomTip_->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("Zoomed"), 1);

  // The next run of the game, another picture.
  controller_->SetEnabled(false);
  OpenPrefs();
  controller_->SetEnabled(true);
  EXPECT_FALSE(zoomTip_->activeSelf());
}

TEST_F(PhoneCameraTest, ADragBegunWithTwoFingersNeverPans) {
  const Vec2 first{200, 480}, second{400, 300};
  Finger(T::TouchDown, 0, first);
  Frame();
  Finger(T::TouchDown, 1, second);
  Frame();
  MoveInSteps(first, first + Vec2{0, 200}, 10);  // a drag begins with two fingers down
  EXPECT_FALSE(controller_->isDrag);

  Finger(T::TouchUp, 1, second);
  Frame();
  MoveInSteps(first + Vec2{0, 200}, first + Vec2{0, 300}, 10);
  Frame(60);
  EXPECT_FALSE(controller_->isDrag);
  EXPECT_FLOAT_EQ(CameraAt().x, 0);
  EXPECT_FLOAT_EQ(CameraAt().y, 0);
  Up(first + Vec2{0, 300});
}

TEST_F(PhoneCameraTest, ASecondFingerStopsAPan) {
  Down(kScreenCentre);
  MoveInSteps(kScreenCentre, kScreenCentre + Vec2{60, 0}, 5);
  ASSERT_TRUE(controller_->isDrag);
  Finger(T::TouchDown, 1, {100, 200});
  Frame(3);
  EXPECT_FALSE(controller_->isDrag);
}

}  // namespace
}  // namespace controls_test
