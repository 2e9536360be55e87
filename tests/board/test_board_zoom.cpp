#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board_fixture.h"

namespace board_test {
namespace {

// A square of red with a blue column at the left, `side` cells a side.
Drawing RedSquare(int side) {
  Drawing drawing;
  for (int row = 0; row < side; ++row) drawing.rows.push_back("B" + std::string(side - 1, 'R'));
  return drawing;
}

class ZoomTest : public BoardTest {
 protected:
  explicit ZoomTest(bool mobile = false) : BoardTest(mobile) {}
  void ZoomTo(float slider) {
    slider_->SetValue(slider);
    Frame();
  }
  bool AnyLabelShown() const {
    for (const Tab* tab : side_->tabs) {
      if (tab->meshRenderer.enabled) return true;
    }
    return false;
  }
};

struct LabelCase {
  int side;
  float markedSize;  // the scene's limit for labels
  float slider;
  bool shown;
};

class LabelTest : public ZoomTest, public ::testing::WithParamInterface<LabelCase> {};

// 20 cells a side open at camera size 1.78, 40 a side at 3.56; the slider
// takes the size to 0.8 by the same factor a step.
TEST_P(LabelTest, NumbersShowPastZoomFifteenHundredthsAndBelowTheMarkedSize) {
  const LabelCase& c = GetParam();
  side_->markedCMyOrthographicScale = c.markedSize;
  Open("square", RedSquare(c.side));
  ASSERT_FALSE(AnyLabelShown()) << "zoomed out: no numbers";
  ZoomTo(c.slider);
  EXPECT_FLOAT_EQ(side_->zoom, c.slider);
  for (const Tab* tab : side_->tabs) ASSERT_EQ(tab->meshRenderer.enabled, c.shown) << "cell " << tab->indx;
}

INSTANTIATE_TEST_SUITE_P(Zooms, LabelTest,
                         ::testing::Values(LabelCase{20, 2.6f, 0.15f, false}, LabelCase{20, 2.6f, 0.16f, true},
                                           LabelCase{40, 2.6f, 0.16f, false},  // size 2.80
                                           LabelCase{40, 2.6f, 0.9f, true},    // size 0.93
                                           LabelCase{40, 0.9f, 0.9f, false}));

TEST_F(ZoomTest, PaintedCellsKeepTheirNumbersHidden) {
  Open("square", RedSquare(20));
  Select(1);
  Tab* blue = side_->tabs[0];
  blue->Draw();
  ZoomTo(1);
  EXPECT_FALSE(blue->meshRenderer.enabled);
  EXPECT_TRUE(side_->tabs[20]->meshRenderer.enabled);
}

TEST_F(ZoomTest, TheSliderDrivesTheCameraBetweenItsLimits) {
  Open("square", RedSquare(20));
  const float widest = side_->maxMyOrthographicScale;
  ZoomTo(1);
  EXPECT_FLOAT_EQ(mCam_->orthographicSize, side_->myMinOrthographicScale);
  EXPECT_FLOAT_EQ(fCam_->orthographicSize, side_->myMinOrthographicScale);
  EXPECT_FLOAT_EQ(side_->zoom, 1);
  ZoomTo(0);
  EXPECT_FLOAT_EQ(mCam_->orthographicSize, widest);
  EXPECT_FLOAT_EQ(side_->zoom, 0);
}

TEST_F(ZoomTest, TheCoverFadesToWhiteAsTheViewClosesIn) {
  Open("square", RedSquare(20));
  Tab* cell = side_->tabs[25];
  cell->SetGrey({0, 0, 0, 255});  // a black grey pixel: unpainted look 0.3
  ASSERT_NEAR(cell->tab_noColor().r, 0.3f, 1e-6);
  ZoomTo(0.5f);
  for (int v = 0; v < 4; ++v) {
    // Layers keep 8-bit colours: within half a step of the exact value.
    const Color c = side_->coveredMyMesh->colorAt(4 * cell->indx + v);
    EXPECT_NEAR(c.r, 0.65f, 0.5f / 255);
    EXPECT_NEAR(c.g, 0.65f, 0.5f / 255);
    EXPECT_NEAR(c.b, 0.65f, 0.5f / 255);
    EXPECT_FLOAT_EQ(c.a, 1);
  }
  ZoomTo(1);
  EXPECT_EQ(CoverColour(cell), Bytes(kWhite));
  // A painted cell's cover stays clear.
  Select(2);
  cell->Draw();
  ZoomTo(0.2f);
  EXPECT_EQ(CoverColour(cell), Bytes(kClear));
}

TEST_F(ZoomTest, TheHighlightShiftsFromTheFarToTheNearColour) {
  Tab::tab_hl1 = {0.2f, 0.4f, 0.6f, 1};
  Tab::tab_hl2 = {0.6f, 0.8f, 1.0f, 1};
  Open("square", RedSquare(20));
  const auto highlight = [&] { return side_->hLtheMesh->colorAt(0); };
  struct Step {
    float slider;
    Color want;
  };
  for (const Step& step :
       {Step{0, Tab::tab_hl1}, Step{0.3f, Tab::tab_hl1}, Step{0.65f, {0.4f, 0.6f, 0.8f, 1}}, Step{1, Tab::tab_hl2}}) {
    ZoomTo(step.slider);
    const Color c = highlight();
    // Within half an 8-bit step, as the layer keeps it.
    EXPECT_NEAR(c.r, step.want.r, 0.5f / 255) << "slider " << step.slider;
    EXPECT_NEAR(c.g, step.want.g, 0.5f / 255) << "slider " << step.slider;
    EXPECT_NEAR(c.b, step.want.b, 0.5f / 255) << "slider " << step.slider;
  }
}

TEST_F(ZoomTest, HighlightingANumberLayersItsUnpaintedCellsInIndexOrder) {
  Open("square", RedSquare(3));  // blue cells 0, 1, 2; red 3 to 8
  EXPECT_EQ(HighlightedCells(), (std::vector<Tab*>{side_->tabs[0], side_->tabs[1], side_->tabs[2]}));
  Select(2);
  side_->tabs[4]->Draw();
  EXPECT_EQ(side_->beHighlightsTab.size(), 5u);
  EXPECT_EQ(HighlightedCells().front(), side_->tabs[3]);
  EXPECT_EQ(HighlightedCells()[1], side_->tabs[5]);
  side_->Highlighting(-1);
  EXPECT_EQ(QuadCount(*side_->hLtheMesh), 0);
}

// Painting hides the cell's own quad in the Highlight layer and leaves the
// rest of it as it is (no rebuild: the geometry stays), whatever the order;
// the layer and the list always show the number's unpainted cells, and the
// next rebuild (a zoom step) drops the hidden quads.
TEST_F(ZoomTest, PaintingHidesOnlyTheCellsOwnHighlightQuad) {
  Open("square", RedSquare(6));  // blue column 0: cells 0 to 5; red 6 to 35
  Select(2);
  const uint64_t geometry = side_->hLtheMesh->geometryVersion();
  const auto sorted = [](std::vector<Tab*> cells) {
    std::sort(cells.begin(), cells.end());
    return cells;
  };
  const auto openReds = [&] {
    std::vector<Tab*> cells;
    for (Tab* tab : side_->tabs) {
      if (tab->nmb == 2 && !tab->drawedIs) cells.push_back(tab);
    }
    return sorted(cells);
  };
  for (int step = 0; step < 29; ++step) {  // all red cells but one, scattered
    Tab* cell = side_->tabs[6 + (step * 7) % 30];
    cell->Draw();
    ASSERT_TRUE(cell->drawedIs);
    SCOPED_TRACE("after painting cell " + std::to_string(cell->indx));
    EXPECT_EQ(sorted(HighlightedCells()), openReds());
    EXPECT_EQ(sorted(side_->beHighlightsTab), openReds());
  }
  EXPECT_EQ(side_->hLtheMesh->geometryVersion(), geometry) << "the layer was rebuilt by painting";
  EXPECT_EQ(QuadCount(*side_->hLtheMesh), 30);

  ZoomTo(0.5f);
  EXPECT_EQ(QuadCount(*side_->hLtheMesh), 1);
  EXPECT_EQ(HighlightedCells(), openReds());
  side_->beHighlightsTab.front()->Draw();  // the last red cell, after the rebuild: blue comes next
  const std::vector<Tab*> blues(side_->tabs.begin(), side_->tabs.begin() + 6);
  EXPECT_EQ(HighlightedCells(), blues);
  EXPECT_EQ(side_->beHighlightsTab, blues);
}

TEST_F(ZoomTest, APictureOpenedAllPaintedHighlightsNothing) {
  PlayerPrefs::SetString("game_progress_square", "111111111");
  Open("square", RedSquare(3));
  EXPECT_EQ(QuadCount(*side_->hLtheMesh), 0);
  EXPECT_EQ(side_->GetSelectedNumber(), -1);
}

TEST_F(ZoomTest, ACompletedPictureIgnoresTheZoom) {
  Open("square", RedSquare(2));  // blue 0, 1; red 2, 3
  Select(1);
  side_->tabs[0]->Draw();
  side_->tabs[1]->Draw();
  Select(2);
  side_->tabs[2]->Draw();
  side_->tabs[3]->Draw();
  ASSERT_TRUE(side_->isGameDone);
  const float zoom = side_->zoom;
  const uint64_t cover = side_->coveredMyMesh->version();
  ZoomTo(1);
  EXPECT_EQ(side_->zoom, zoom);
  EXPECT_EQ(side_->coveredMyMesh->version(), cover);
}

// A picture of 45 cells a side in 1035 colours, one per cell: the middle
// of the board holds three- and four-digit numbers side by side.
class LabelFitTest : public ZoomTest, public ::testing::WithParamInterface<float> {
 protected:
  static constexpr int kSide = 45;

  void SetUp() override {
    canvas_->SetActive(false);  // the board alone
    Texture colour(kSide, kSide), grey(kSide, kSide);
    for (int x = 0; x < kSide; ++x) {
      for (int y = 0; y < kSide; ++y) {
        const int k = x * kSide + y;  // the scan's order: numbers run 1 to 1035
        const Color32 c{static_cast<uint8_t>(k % 16 * 16), static_cast<uint8_t>(k / 16 % 16 * 16),
                        static_cast<uint8_t>(k / 256 * 50), 255};
        colour.SetPixel32(x, y, c);
        grey.SetPixel32(x, y, Bytes(GreyOf(c.ToColor())));
      }
    }
    StateOfGame::coloredSprite = ThroughPng(colour, folder_ / "colour_numbers.png");
    StateOfGame::noColoredSprite = ThroughPng(grey, folder_ / "grey_numbers.png");
    StateOfGame::libObjName = "numbers";
    cameraObject_->SetActive(true);
    boardObject_->SetActive(true);
    Frame();
  }

  // Darker than any cover or line: a number's ink, faint edges included.
  static bool Ink(Color32 p) { return p.r + p.g + p.b < 420; }
};

// A number wider than its cell would run over the lines between cells and
// into its neighbour's: every line between two cells in view stays clear of
// ink, with a margin of 3 % of a cell (and at least a pixel) on each side.
TEST_P(LabelFitTest, NumbersStayInsideTheirCells) {
  ZoomTo(GetParam());
  ASSERT_TRUE(side_->tabs[0]->meshRenderer.enabled) << "numbers show at this zoom";
  const Texture frame = Render();
  const float cell = ScreenOf(CellAt(1, 0)).x - ScreenOf(CellAt(0, 0)).x;
  const float margin = std::max(1.f, cell * 0.03f);
  int linesChecked = 0, ink = 0, wide = 0;
  for (int x = 1; x < kSide; ++x) {
    for (int y = 0; y < kSide; ++y) {
      const Tab* right = CellAt(x, y);
      const Vec2 centre = ScreenOf(right);
      const float line = centre.x - cell / 2;
      if (line - cell < 0 || line + cell > Screen::width() || centre.y - cell / 2 < 0 ||
          centre.y + cell / 2 > Screen::height()) {
        continue;
      }
      ++linesChecked;
      wide += right->textId.text >= 1000;
      for (int px = static_cast<int>(std::lround(line - margin)); px < static_cast<int>(std::lround(line + margin));
           ++px) {
        for (int py = static_cast<int>(centre.y - cell * 0.3f); py <= static_cast<int>(centre.y + cell * 0.3f); ++py) {
          ink += Ink(frame.GetPixel32(px, py));
        }
      }
    }
  }
  ASSERT_GT(linesChecked, 20);
  EXPECT_GT(wide, 0) << "four-digit numbers in view";
  EXPECT_EQ(ink, 0) << "ink on the lines between cells, cells " << cell << " pixels wide";
  // The numbers are there, and still a readable size.
  const Tab* middle = CellAt(kSide / 2, kSide / 2);
  int inside = 0;
  const Vec2 c = ScreenOf(middle);
  for (int px = static_cast<int>(c.x - cell / 2); px < static_cast<int>(c.x + cell / 2); ++px) {
    for (int py = static_cast<int>(c.y - cell / 2); py < static_cast<int>(c.y + cell / 2); ++py)
      inside += Ink(frame.GetPixel32(px, py));
  }
  EXPECT_GT(inside, cell * cell * 0.03f) << "number " << middle->textId.text;
}

INSTANTIATE_TEST_SUITE_P(Zooms, LabelFitTest, ::testing::Values(0.5f, 0.75f, 1.0f));

// A picture of 20 cells a side opens at camera size 1.78: already "close",
// though the player has not zoomed at all.
constexpr int kSmallSide = 20;

class ZoomTipTest : public ZoomTest {
 protected:
  explicit ZoomTipTest(bool mobile = false) : ZoomTest(mobile) {
    zoomTip_ = UiBuilder::Child(canvas_, "ZoomTip", UiLayout::At({0.5f, 1}, {600, 100}, {0, -300}))->gameObject();
    zoomTip_->SetActive(false);
    camera_->zoomTutorial = zoomTip_;
  }
  void ExpectTipWaiting() const {
    EXPECT_TRUE(zoomTip_->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("Zoomed"), 0);
  }
  void ExpectTipDone() const {
    EXPECT_FALSE(zoomTip_->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("Zoomed"), 1);
  }
  GameObject* zoomTip_ = nullptr;
};

TEST_F(ZoomTipTest, ASmallPictureKeepsTheTipUntilTheSliderZoomsIn) {
  Open("small", RedSquare(kSmallSide));
  ASSERT_LE(mCam_->orthographicSize, 2);
  Wait(1);
  ExpectTipWaiting();
  ZoomTo(0.3f);
  Frame();
  ExpectTipDone();
}

class ZoomRangeTest : public ZoomTest, public ::testing::WithParamInterface<int> {};

// Pictures under 9 cells a side fit the screen at a size below the closest
// zoom of 0.8; the slider must still only ever bring the board closer, and
// every picture can be seen closer than its whole view.
TEST_P(ZoomRangeTest, TheSliderOnlyEverBringsTheViewCloser) {
  Open("square", RedSquare(GetParam()));
  const float opened = mCam_->orthographicSize;
  EXPECT_FLOAT_EQ(opened, side_->maxMyOrthographicScale);
  float last = opened;
  for (int step = 1; step <= 20; ++step) {
    ZoomTo(step / 20.f);
    ASSERT_LT(mCam_->orthographicSize, last) << "slider " << step / 20.f;
    last = mCam_->orthographicSize;
  }
  EXPECT_FLOAT_EQ(last, std::min(side_->myMinOrthographicScale, opened / 2));
  EXPECT_FLOAT_EQ(side_->zoom, 1);
  ZoomTo(0);
  EXPECT_FLOAT_EQ(mCam_->orthographicSize, opened);
}

INSTANTIATE_TEST_SUITE_P(Sides, ZoomRangeTest, ::testing::Values(2, 5, 8, 9, 10, 17, 20));

// On a phone the camera controller sets the size; the board reads the zoom from it.
class PhoneZoomTest : public BoardTest {
 protected:
  PhoneZoomTest() : BoardTest(true) {}
};

class PhoneZoomTipTest : public ZoomTipTest {
 protected:
  PhoneZoomTipTest() : ZoomTipTest(true) {}

  // Two fingers about the centre of the screen, `from` to `to` pixels apart.
  void Pinch(float from, float to, int frames) {
    const Vec2 centre{270, 480};
    Queue(RawInputEvent::Type::TouchDown, centre - Vec2{0, from / 2}, 0);
    Frame();
    Queue(RawInputEvent::Type::TouchDown, centre + Vec2{0, from / 2}, 1);
    Frame();
    for (int i = 1; i <= frames; ++i) {
      const float apart = from + (to - from) * static_cast<float>(i) / frames;
      Queue(RawInputEvent::Type::TouchMove, centre - Vec2{0, apart / 2}, 0);
      Queue(RawInputEvent::Type::TouchMove, centre + Vec2{0, apart / 2}, 1);
      Frame();
    }
    Queue(RawInputEvent::Type::TouchUp, centre - Vec2{0, to / 2}, 0);
    Queue(RawInputEvent::Type::TouchUp, centre + Vec2{0, to / 2}, 1);
    Frame();
  }
};

TEST_F(PhoneZoomTipTest, PinchingATinyPictureNeverJumpsPastTheWholeView) {
  Open("tiny", RedSquare(6));
  const float opened = mCam_->orthographicSize;
  Pinch(100, 400, 12);
  EXPECT_LT(mCam_->orthographicSize, opened) << "apart zooms in";
  EXPECT_GE(mCam_->orthographicSize, opened / 2) << "no closer than half the whole view";
  Pinch(400, 100, 12);
  EXPECT_LE(mCam_->orthographicSize, opened);
}

TEST_F(PhoneZoomTipTest, ASmallPictureKeepsTheTipUntilAPinchZoomsIn) {
  Open("small", RedSquare(kSmallSide));
  ASSERT_LE(mCam_->orthographicSize, 2);
  Wait(1);
  ExpectTipWaiting();
  // Fingers held still, and a pinch outwards at the widest view, zoom nothing.
  Pinch(200, 200, 10);
  Pinch(300, 100, 10);
  ExpectTipWaiting();
  Pinch(100, 300, 10);
  EXPECT_LT(mCam_->orthographicSize, side_->maxMyOrthographicScale);
  ExpectTipDone();
}

TEST_F(PhoneZoomTest, TheZoomFollowsTheCameraSize) {
  Open("square", RedSquare(20));
  EXPECT_FALSE(slider_->gameObject()->activeSelf());
  const float widest = side_->maxMyOrthographicScale, closest = side_->myMinOrthographicScale;
  mCam_->orthographicSize = widest * std::pow(closest / widest, 0.75f);
  Frame();
  EXPECT_NEAR(side_->zoom, 0.75f, 1e-5);
  EXPECT_TRUE(side_->tabs[0]->meshRenderer.enabled);
}

}  // namespace
}  // namespace board_test
