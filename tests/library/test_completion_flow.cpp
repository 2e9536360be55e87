/*
 * Drives the controller's completion flow on a headless game scene, from the last painted cell or
 * the opening of a finished picture through to closing, sharing or replaying. The tests enter by
 * OnComplete, or by opening a picture whose stored status is complete, then step the clock with
 * Wait and read the panels, the camera, the bursts and the stored preferences at set moments.
 * StateOfGame, PlayerPrefs and the controller's parts are the state they share, so a test stores
 * its preferences and picture before the call that reads them. Waits add up within a test, so
 * changing one moves every later check.
 */
#include <gtest/gtest.h>

#include <set>

#include "board/side.h"
#include "controls/main_camera.h"
#include "controls/shared_picture.h"
#include "library/game_scene_fixture.h"
#include "platform/images/image_codec.h"
#include "platform/loop/tween.h"
#include "platform/rendering/camera.h"
#include "platform/rendering/particle_system.h"
#include "platform/storage/data_folder.h"
#include "platform/ui/image.h"
#include "services/play_options.h"
#include "services/theme.h"
#include "support/data_log_capture.h"

namespace library_test {
namespace {

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

// Counts the bursts the controller throws and tells the live ones, without
// touching one that is gone.
class BurstWatch {
 public:
  // Wraps the controller's burst factory: the real one still makes the burst, and the wrapper only
  // records it. The wrapper holds a pointer to this watch and stays installed, so the watch has to
  // be created before the first burst and must outlive the last one.
  explicit BurstWatch(MainController& controller) {
    CompletionParts::Prefab real = controller.completionParts.winEff;
    controller.completionParts.winEff = [this, real](GameObject* parent) {
      GameObject* burst = real(parent);
      auto* particles = burst->GetComponent<ParticleSystem>();
      // The weak token is kept beside the raw pointer because a burst destroys itself while the
      // list still names it. The list only grows, which is what lets made() count bursts long
      // gone.
      bursts_.push_back({particles, particles->LifeToken()});
      return burst;
    };
  }
  int made() const { return static_cast<int>(bursts_.size()); }
  std::vector<ParticleSystem*> live() const {
    std::vector<ParticleSystem*> out;
    for (const auto& [burst, token] : bursts_) {
      // The token has to be tested first: once it has expired the pointer dangles and may not be
      // followed. A burst already marked for destruction counts as gone, though its object still
      // exists.
      if (!token.expired() && !burst->gameObject()->destroyPending()) out.push_back(burst);
    }
    return out;
  }
  int alive() const { return static_cast<int>(live().size()); }

 private:
  std::vector<std::pair<ParticleSystem*, std::weak_ptr<void>>> bursts_;
};

// The live camera that draws an object's layer, front first.
const Camera* CameraDrawing(const GameObject* object) {
  // Sorts a copy by falling depth, since a camera of greater depth draws over the others. The
  // first enabled camera that sees the layer is the answer, and null means that no camera draws
  // the object.
  auto cameras = Camera::allCameras();
  std::sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth > b->depth; });
  for (const Camera* camera : cameras) {
    if (camera->isActiveAndEnabled() && camera->Sees(object->layer)) return camera;
  }
  return nullptr;
}

class CompletionFlow : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    // The picture is put straight into the shared state and the screen switched by hand, without
    // OpenPicture. No completion has run yet, so each test makes its own first call to OnComplete.
    StateOfGame::coloredSprite = Picture(4, {kRed, kBlue});
    controller().screenSwitcher().GotoMainScreen();
    eng_.RunFrames(2);
  }

  GameObject* dialog() { return controller().completionParts.endDialog; }
  // Compares local positions on x and y within half a unit and ignores z. The comparison has
  // meaning only while the dialog and its markers share the same parent space.
  bool AtMarker(const GameObject* marker) {
    const Vec3 at = dialog()->transform().localPosition, want = marker->transform().localPosition;
    return std::abs(at.x - want.x) < 0.5f && std::abs(at.y - want.y) < 0.5f;
  }
};

// The checks fall at 0.25 s, 0.35 s and 0.70 s after the call. With the 0.3 s delay the dialog is
// hidden at the first, on its way at the second and at rest at the third, so the slide must take
// more than 0.05 s and at most 0.4 s.
TEST_F(CompletionFlow, AFreshCompletionSlidesTheShareDialogIn0_3SecondsAfterTheLastCell) {
  controller().completionFlow().OnComplete(0.3f, false);
  Wait(0.25);
  EXPECT_FALSE(Shown(dialog()));
  Wait(0.1);
  ASSERT_TRUE(Shown(dialog()));
  EXPECT_TRUE(Shown(controller().completionParts.overlOfDialog));
  EXPECT_TRUE(Shown(controller().completionParts.shareBttn));
  EXPECT_FALSE(controller().completionParts.shareAndReplay->activeSelf());
  EXPECT_FALSE(controller().boardScreenParts.mySlider->activeSelf()) << "the zoom slider leaves with the dialog";
  EXPECT_FALSE(AtMarker(controller().completionParts.endInTr)) << "the dialog is still sliding";
  Wait(0.35);
  EXPECT_TRUE(AtMarker(controller().completionParts.endInTr));
  // This compares texture pointers, so the photo must show the very picture held in the shared
  // state and not an equal copy.
  EXPECT_EQ(controller().completionParts.photo->sprite().texture, StateOfGame::coloredSprite);
}

// The second argument tells an already finished picture from a fresh completion. It swaps the
// plain share button for the pair with restart, and a delay of 0 leaves only frames to wait for,
// not seconds.
TEST_F(CompletionFlow, OpeningAFinishedPictureShowsTheDialogAtOnceWithRestart) {
  controller().completionFlow().OnComplete(0, true);
  eng_.RunFrames(2);
  ASSERT_TRUE(Shown(dialog()));
  EXPECT_TRUE(Shown(controller().completionParts.shareAndReplay));
  EXPECT_FALSE(controller().completionParts.shareBttn->activeSelf());
}

TEST_F(CompletionFlow, CompletionCentresTheCameraAndBlocksPanning) {
  GameObject* camera = controller().boardScreenParts.cam;
  // Camera and pan targets start at the same off-centre point, with a drag under way. The test
  // thus fails if only the position is reset and the old targets or the drag are left behind.
  camera->transform().localPosition = {1.5f, -2, -10};
  auto* pan = camera->GetComponent<MainCamera>();
  pan->isDrag = true;
  pan->targetPosX = 1.5f;
  pan->targetPosY = -2;
  controller().completionFlow().OnComplete(0.3f, false);
  EXPECT_FALSE(pan->isDrag);
  EXPECT_TRUE(pan->isDragDisable);
  const Vec3 at = camera->transform().position();
  EXPECT_EQ(at.x, 0);
  EXPECT_EQ(at.y, 0);
  EXPECT_EQ(at.z, -10) << "the camera keeps its depth";
  EXPECT_EQ(pan->targetPosX, 0);
  EXPECT_EQ(pan->targetPosY, 0);
}

TEST_F(CompletionFlow, ClosingSlidesTheDialogOutAndHidesIt) {
  controller().completionFlow().OnComplete(0, false);
  Wait(0.5);
  controller().CloseCompleteDialog();
  EXPECT_FALSE(Shown(controller().completionParts.overlOfDialog));
  Wait(0.2);
  EXPECT_TRUE(Shown(dialog())) << "still sliding out";
  Wait(0.15);
  EXPECT_FALSE(Shown(dialog()));
  EXPECT_TRUE(AtMarker(controller().completionParts.endOutTr));
}

TEST_F(CompletionFlow, TheFirstCompletionIsRemembered) {
  EXPECT_FALSE(PlayerPrefs::HasKey("FirstIm"));
  controller().completionFlow().OnComplete(0, false);
  EXPECT_EQ(PlayerPrefs::GetInt("FirstIm"), 1);
}

// Rate-us: (completions so far, "Rated", panel already shown) -> shown after one more.
struct RateCase {
  int ratingBefore;
  int rated;
  bool shownBefore;
  bool shownAfter;
};

class RateUsAtCompletion : public CompletionFlow, public ::testing::WithParamInterface<RateCase> {};

// The count is raised before it is judged, so 3 stored becomes 4 and shows the panel, 7 becomes 8
// and shows it again, while 11 becomes 12 and does not. A player who has rated is not asked, yet
// the count still rises.
TEST_P(RateUsAtCompletion, OffersItselfAtTheFourthAndEighthCompletionOnly) {
  const RateCase c = GetParam();
  PlayerPrefs::SetInt("Rating", c.ratingBefore);
  // The key is left absent for unrated players, so those rows also cover a store that has never
  // held it.
  if (c.rated) PlayerPrefs::SetInt("Rated", c.rated);
  controller().completionParts.rateUsPanel->SetActive(c.shownBefore);
  controller().completionFlow().OnComplete(0.3f, false);
  EXPECT_EQ(PlayerPrefs::GetInt("Rating"), c.ratingBefore + 1);
  EXPECT_EQ(controller().completionParts.rateUsPanel->activeSelf(), c.shownAfter);
}

// In the last row the panel is already open when the fourth completion arrives, and it ends up
// closed.
INSTANTIATE_TEST_SUITE_P(Completions, RateUsAtCompletion,
                         ::testing::Values(RateCase{0, 0, false, false}, RateCase{2, 0, false, false},
                                           RateCase{3, 0, false, true}, RateCase{4, 0, false, false},
                                           RateCase{7, 0, false, true}, RateCase{8, 0, false, false},
                                           RateCase{11, 0, false, false}, RateCase{3, 1, false, false},
                                           RateCase{7, 1, false, false}, RateCase{3, 0, true, false}));

TEST_F(CompletionFlow, OpeningsOfFinishedPicturesCountTowardsTheRateUsPanel) {
  // Three fresh completions bring the count to 3, one short of the panel. The reopened picture
  // makes it 4, which shows that both kinds of call feed the same counter.
  for (int call = 1; call <= 3; ++call) controller().completionFlow().OnComplete(0.3f, false);
  EXPECT_FALSE(controller().completionParts.rateUsPanel->activeSelf());
  controller().completionFlow().OnComplete(0, true);
  EXPECT_TRUE(controller().completionParts.rateUsPanel->activeSelf());
}

TEST_F(CompletionFlow, LoveAndHateAnswersAreExclusiveAndRatingEndsThemAll) {
  // The panel opens here with no completion counted, so the limit to the fourth and eighth does
  // not apply to a direct call. The stored rating does, as the last check shows.
  controller().completionFlow().SetRateUsPanel();
  ASSERT_TRUE(controller().completionParts.rateUsPanel->activeSelf());
  controller().LoveGame();
  EXPECT_TRUE(controller().completionParts.lovePanel->activeSelf());
  controller().HateGame();
  EXPECT_TRUE(controller().completionParts.hatePanel->activeSelf());
  EXPECT_FALSE(controller().completionParts.lovePanel->activeSelf());
  controller().LoveGame();
  EXPECT_FALSE(controller().completionParts.hatePanel->activeSelf());

  controller().RateUsTap();
  EXPECT_FALSE(controller().completionParts.rateUsPanel->activeSelf());
  EXPECT_FALSE(controller().completionParts.lovePanel->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("Rated"), 1);
  ASSERT_EQ(UrlOpener::requests().size(), 1u);
  EXPECT_EQ(UrlOpener::requests()[0], kStorePage);
  controller().completionFlow().SetRateUsPanel();
  EXPECT_FALSE(controller().completionParts.rateUsPanel->activeSelf()) << "never again once rated";
}

// Bursts come every 0.5 s from 0 to 9.5 s. At 1.9 s four were made (0, 0.5, 1, 1.5), at 2.1 s the
// fifth exists and the first has ended, at 9.4 s there are 19 and at 9.6 s all 20. The last ends
// at 11.5 s, before the final check at 12.6 s.
TEST_F(CompletionFlow, TwentyBurstsOverNineAndAHalfSecondsEachLivingTwoSeconds) {
  BurstWatch watch(controller());
  controller().completionFlow().OnComplete(0.3f, false);
  EXPECT_EQ(watch.made(), 1) << "the first burst comes at once";
  Wait(1.9);
  EXPECT_EQ(watch.made(), 4);
  EXPECT_EQ(watch.alive(), 4);
  std::set<std::tuple<float, float, float>> colours;
  // Colours can be read only from live bursts, so they are sampled at 1.9 s and again at 9.4 s.
  // The set drops repeats, and each one left must equal one of the three allowed colours exactly.
  for (ParticleSystem* p : watch.live()) colours.insert({p->colors[0].r, p->colors[0].g, p->colors[0].b});
  Wait(0.2);
  EXPECT_EQ(watch.made(), 5);
  EXPECT_EQ(watch.alive(), 4) << "the first burst is gone after 2 s";
  Wait(7.3);
  EXPECT_EQ(watch.made(), 19);
  for (ParticleSystem* p : watch.live()) colours.insert({p->colors[0].r, p->colors[0].g, p->colors[0].b});
  Wait(0.2);
  EXPECT_EQ(watch.made(), 20);
  Wait(3);
  EXPECT_EQ(watch.made(), 20);
  EXPECT_EQ(watch.alive(), 0);
  const std::set<std::tuple<float, float, float>> allowed{{0, 1, 0}, {1, 0, 0}, {1, 0.92156863f, 0.015686275f}};
  for (const auto& c : colours) EXPECT_TRUE(allowed.count(c)) << std::get<0>(c) << " " << std::get<1>(c);
}

TEST_F(CompletionFlow, WithLessMotionTheCelebrationIsAStillDialogWithoutBursts) {
  PlayerPrefs::SetInt("reduced_motion_enabled", 1);
  // The stored preference takes effect through Apply, so the end of the test resets the value and
  // applies it again for whatever runs next. The 10 s wait outlasts a full celebration, so a burst
  // thrown late would be counted.
  PlayOptions::Apply();
  BurstWatch watch(controller());
  controller().completionFlow().OnComplete(0.3f, false);
  Wait(0.4);
  ASSERT_TRUE(Shown(dialog()));
  EXPECT_TRUE(AtMarker(controller().completionParts.endInTr)) << "the dialog is in place at once";
  Wait(10);
  EXPECT_EQ(watch.made(), 0);
  PlayerPrefs::SetInt("reduced_motion_enabled", 0);
  PlayOptions::Apply();
}

// A finished picture opened again: its bursts land on the screen with
// confetti of a few pixels, however small the picture and close its camera.
class CelebrationOfAReopenedPicture : public GameSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(CelebrationOfAReopenedPicture, LandsOnScreenAtScreenScale) {
  const int side = GetParam();
  // The status must be stored before Open, because it is what makes the picture open as finished
  // and start the celebration.
  PlayerPrefs::SetString("item_status_dot", "complete");
  BurstWatch watch(controller());
  ASSERT_TRUE(Open("dot", side, {kRed, kBlue}));
  int seen = 0;
  for (int step = 0; step < 8; ++step) {
    Wait(0.5);
    for (ParticleSystem* burst : watch.live()) {
      const Camera* camera = CameraDrawing(burst->gameObject());
      ASSERT_NE(camera, nullptr) << "a camera draws the bursts";
      const Vec2 at = camera->WorldToScreenPoint(burst->transform().position().xy());
      EXPECT_TRUE(at.x >= 0 && at.x <= kWidth && at.y >= 0 && at.y <= kHeight) << "burst at " << at.x << ", " << at.y;
      // An orthographic size is half the view's height in world units. With size 5 on a screen 960
      // high a unit is 960 / 10 = 96 pixels, so the bounds of 3 and 30 pixels would be about 0.03
      // and 0.31 units.
      const float pixelsPerUnit = kHeight / (2 * camera->orthographicSize);
      EXPECT_GE(burst->startSize.min * pixelsPerUnit, 3) << "confetti too small to see";
      EXPECT_LE(burst->startSize.max * pixelsPerUnit, 30) << "confetti drawn at the zoomed board's scale";
      ++seen;
    }
  }
  // A burst is counted at each half-second step at which it is alive. The minimum keeps the test
  // from passing when the inner loop had nothing to check.
  EXPECT_GE(seen, 20);
}

INSTANTIATE_TEST_SUITE_P(PictureSides, CelebrationOfAReopenedPicture, ::testing::Values(4, 24, 120),
                         [](const auto& info) { return std::to_string(info.param) + "px"; });

TEST_F(GameSceneTest, BurstsEndWithTheirPicture) {
  PlayerPrefs::SetString("item_status_done", "complete");
  BurstWatch watch(controller());
  ASSERT_TRUE(Open("done", 24, {kRed, kBlue}));
  Wait(1.2);
  ASSERT_GT(watch.alive(), 0);
  controller().OnMainBackClick();
  eng_.RunFrame();
  EXPECT_EQ(watch.alive(), 0) << "leaving clears the bursts";
  const int made = watch.made();
  // Longer than the 9.5 s over which bursts are thrown, so a schedule that survived leaving the
  // picture would show here. The next picture has no stored status and therefore earns none of its
  // own.
  Wait(10);
  EXPECT_EQ(watch.made(), made) << "and no more are thrown over the library";
  ASSERT_TRUE(Open("next", 24, {kRed, kBlue}));
  Wait(1);
  EXPECT_EQ(watch.made(), made) << "nor over the next picture";
  EXPECT_EQ(watch.alive(), 0);
}

// For a person to look at: a finished picture opened again, mid-celebration.
TEST_F(GameSceneTest, ScreenshotOfAReopenedFinishedPictureWithItsBursts) {
  PlayerPrefs::SetString("item_status_dot", "complete");
  ASSERT_TRUE(Open("dot", 12, {kRed, kBlue, {0, 0.6f, 0.3f, 1}}));
  Wait(1.1);
  const Texture shot = Frame();
  const std::filesystem::path out = std::filesystem::path(TESSERA_BUILD_DIR) / "screenshots";
  std::filesystem::create_directories(out);
  EXPECT_TRUE(DataFolder::WriteAll(out / "celebration_reopened.png", ImageCodec::EncodePng(shot)));
}

TEST_F(CompletionFlow, ShareWritesThePictureAloneAtTheScreensSizeWhilePaletteAndBackButtonAreAway) {
  // A 7 x 5 picture with a clear corner: 540 / 7 gives 77 pixels a cell,
  // 539 x 385 centred on the 540 x 960 screen.
  auto picture = std::make_shared<Texture>(7, 5);
  // Neighbouring cells differ in colour and the sides differ in length, so a shift by one cell or
  // swapped axes gives wrong pixels. Cell (0, 0) is then made clear to show the background through
  // it.
  for (int x = 0; x < 7; ++x) {
    for (int y = 0; y < 5; ++y) picture->SetPixel(x, y, (x + y) % 2 ? kRed : kBlue);
  }
  picture->SetPixel32(0, 0, {0, 0, 0, 0});
  StateOfGame::coloredSprite = picture;
  controller().completionFlow().OnComplete(0, false);
  Wait(0.5);
  controller().ShareCompleteGame();
  EXPECT_FALSE(controller().boardScreenParts.botButtns->activeSelf());
  EXPECT_FALSE(controller().boardScreenParts.backBttn->activeSelf());
  // The sheet is asked for between 0.25 s and 0.35 s after the tap, once the dialog has left, and
  // the buttons are back by 0.5 s. Asking earlier would catch the dialog in the shot.
  Wait(0.25);
  EXPECT_TRUE(ShareSheet::requests().empty()) << "the dialog is still leaving";
  Wait(0.1);
  ASSERT_EQ(ShareSheet::requests().size(), 1u);
  const ShareSheet::Request request = ShareSheet::requests()[0];
  EXPECT_EQ(std::filesystem::path(request.imagePath), DataFolder::PathFor("screenshot.png"));
  EXPECT_EQ(request.message, std::string("Download now for free! ") + kStorePage);
  EXPECT_EQ(request.subject, "");
  auto shot = ImageCodec::DecodeFile(request.imagePath);
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width(), kWidth);
  ASSERT_EQ(shot->height(), kHeight);
  const Color32 background = Color32::From(tessera::theme::kBackground);
  // Integer division gives a left edge of (540 - 539) / 2 = 0 and a bottom edge of (960 - 385) / 2
  // = 287, so the spare column is on the right.
  constexpr int kCell = 77, kLeft = (540 - 7 * kCell) / 2, kBottom = (960 - 5 * kCell) / 2;
  int wrong = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const int cx = x - kLeft, cy = y - kBottom;
      // The bounds are tested before dividing, since -1 / 77 truncates to 0 and would pass for the
      // first cell. Pixel (80, 300) gives cx 80 and cy 13, which is cell (1, 0), a red one.
      const bool inside = cx >= 0 && cy >= 0 && cx < 7 * kCell && cy < 5 * kCell;
      const Color32 cell = inside ? picture->GetPixel32(cx / kCell, cy / kCell) : Color32{0, 0, 0, 0};
      // Clear cells and pixels outside the picture both expect the background. Mismatches are
      // summed so that a bad shot gives one failure and not one for each of 518400 pixels.
      wrong += shot->GetPixel32(x, y) != (cell.a == 0 ? background : cell);
    }
  }
  EXPECT_EQ(wrong, 0) << "only the picture, each cell a square, on the background";
  Wait(0.15);
  EXPECT_TRUE(controller().boardScreenParts.botButtns->activeSelf());
  EXPECT_TRUE(controller().boardScreenParts.backBttn->activeSelf());

  controller().ShareCompleteGame();
  Wait(0.5);
  EXPECT_EQ(ShareSheet::requests().size(), 2u);
  EXPECT_EQ(ShareSheet::requests()[1].imagePath, request.imagePath) << "one file, overwritten";
}

// The scale is the smaller of the two screen-to-picture ratios, rounded down once it is at least
// 1: 40 x 40 on 1600 x 900 gives 22.5 and so 22. Below 1 it stays a fraction, as rounding down
// would leave nothing: 1080 on 540 gives 0.5.
TEST(SharedPictureScale, WholePixelsWhenThePictureFitsShrunkOnlyWhenItDoesNot) {
  struct Case {
    int w, h, screenW, screenH;
    float scale;
  } cases[] = {{40, 40, 540, 960, 13}, {40, 40, 1600, 900, 22},      {40, 40, 480, 640, 12},
               {7, 5, 540, 960, 77},   {1080, 1080, 540, 960, 0.5f}, {540, 540, 540, 960, 1}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(SharedPicture::ScaleFor(c.w, c.h, c.screenW, c.screenH), c.scale)
        << c.w << "x" << c.h << " on " << c.screenW << "x" << c.screenH;
  }
  const Texture big = SharedPicture::Compose(Texture(1080, 1080), 540, 960, {1, 2, 3, 255});
  EXPECT_EQ(big.width(), 540);
  EXPECT_EQ(big.height(), 960);
}

TEST_F(CompletionFlow, ThePaintingTipRewardIsStoredAndTheTipLeaves) {
  controller().boardScreenParts.tutorialCanvas->SetActive(true);
  controller().toolButtons().OnPlayerGetIt();
  EXPECT_EQ(PlayerPrefs::GetInt("GetIt"), 1);
  EXPECT_FALSE(controller().boardScreenParts.tutorialCanvas->activeSelf());
}

TEST_F(GameSceneTest, RestartDeletesTheProgressAndRebuildsThePictureUnpainted) {
  // Status and progress both go in before Open, so the 2 x 2 picture comes up finished. Replay has
  // to delete both keys.
  PlayerPrefs::SetString("item_status_duo", "complete");
  PlayerPrefs::SetString("game_progress_duo", "1111");
  ASSERT_TRUE(Open("duo", 2, {kRed, kBlue}));
  Wait(0.3);
  ASSERT_TRUE(Shown(controller().completionParts.shareAndReplay)) << "a finished picture opens with restart";
  // Hidden by hand so that the check after ReplayGame proves the replay itself brings the buttons
  // back.
  controller().boardScreenParts.botButtns->SetActive(false);

  controller().SetSureToRestartPanel();
  EXPECT_TRUE(controller().completionParts.sureToRestartPanel->activeSelf());
  controller().SetSureToRestartPanel();
  controller().ReplayGame();
  EXPECT_TRUE(controller().boardScreenParts.botButtns->activeSelf());
  // The fresh board comes at once, under the dialog sliding out.
  EXPECT_FALSE(PlayerPrefs::HasKey("item_status_duo"));
  EXPECT_FALSE(PlayerPrefs::HasKey("game_progress_duo"));
  EXPECT_TRUE(Shown(controller().completionParts.endDialog)) << "still sliding out";
  Wait(0.35);
  EXPECT_FALSE(Shown(controller().completionParts.endDialog));
  ASSERT_NE(controller().boardScreenParts.side, nullptr);
  EXPECT_FALSE(controller().boardScreenParts.side->isGameDone);
  // Two by two makes four cells, and all of them must be waiting for paint again.
  EXPECT_EQ(controller().boardScreenParts.side->noDrawedTabs.size(), 4u) << "every cell unpainted again";
  EXPECT_FALSE(MainController::isReplay) << "not a challenge";
  // The completion blocked panning; the picture begins again with it free.
  const MainCamera* pan = controller().boardScreenParts.cam->GetComponent<MainCamera>();
  EXPECT_FALSE(pan->isDragDisable);
  EXPECT_FALSE(pan->isDrag);
  EXPECT_FALSE(StateOfGame::continDraw);
}

class LandscapeCompletion : public GameSceneTest {
 protected:
  // Turns the usual 540 x 960 screen on its side. This fixture does not share the set-up of
  // CompletionFlow, so its test sets the picture and the screen itself.
  LandscapeCompletion() : GameSceneTest(false, 960, 540) {}
};

TEST_F(LandscapeCompletion, TheDialogShowsWholeOnAWideScreen) {
  StateOfGame::coloredSprite = Picture(4, {kRed});
  controller().screenSwitcher().GotoMainScreen();
  controller().completionFlow().OnComplete(0, false);
  Wait(0.8);
  const Rect card = controller().completionParts.endDialog->GetComponent<RectTransform>()->screenRect();
  EXPECT_GE(card.y, 0);
  EXPECT_LE(card.yMax(), 540);
  EXPECT_GE(card.x, 0);
  EXPECT_LE(card.xMax(), 960);
  // The lower bound on the height keeps a card shrunk to almost nothing from passing the edge
  // checks above.
  EXPECT_GT(card.height, 400) << "shrunk to fit, not away";
}

// Opening a picture: what never reaches the board.
struct RefusedPair {
  const char* what;
  std::shared_ptr<Texture> color, gray;
  const char* reason;
};

class RefusedPictures : public GameSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(RefusedPictures, AreLoggedAndThePlayerStaysOnTheStartScreen) {
  const Color c = kRed;
  // Each row breaks one rule only: the non-square pair agrees in size, and the pair of different
  // sizes is square on both sides. The expected log text therefore points to the check that
  // refused it.
  const std::vector<RefusedPair> cases{
      {"no colour image", nullptr, Picture(4, {c}), "colour image is missing"},
      {"no grey image", Picture(4, {c}), nullptr, "grey image is missing"},
      {"not square", std::make_shared<Texture>(4, 3), std::make_shared<Texture>(4, 3), "not square"},
      {"sizes differ", Picture(4, {c}), Picture(8, {c}), "differ in size"},
  };
  const RefusedPair& pair = cases[GetParam()];
  // The capture must exist before OpenPicture, which writes the reason during the call.
  tests::LogCapture log;
  EXPECT_FALSE(controller().OpenPicture("fox", pair.color, pair.gray, nullptr)) << pair.what;
  eng_.RunFrames(2);
  EXPECT_NE(log.text().find(pair.reason), std::string::npos) << log.text();
  EXPECT_TRUE(Shown(controller().boardScreenParts.canvasOfHome));
  EXPECT_FALSE(Shown(controller().boardScreenParts.canvasContentOfMain));
  EXPECT_FALSE(Shown(controller().boardScreenParts.mainScreenItems));
  EXPECT_EQ(StateOfGame::libObjName, "");
}

// The parameter is an index into the table inside the test, and the end of the range is excluded:
// 0 to 3 for four rows. A new row needs a larger end, and an end past the table would read outside
// it.
INSTANTIATE_TEST_SUITE_P(Pairs, RefusedPictures, ::testing::Range(0, 4));

}  // namespace
}  // namespace library_test
