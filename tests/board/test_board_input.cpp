#include <gtest/gtest.h>

#include "board_fixture.h"

namespace board_test {
namespace {

// Red with a blue column at x = 10, 20 cells a side.
Drawing Square() {
  Drawing drawing;
  for (int row = 0; row < 20; ++row) drawing.rows.push_back(std::string(10, 'R') + "B" + std::string(9, 'R'));
  return drawing;
}

constexpr int kRed = 1;
constexpr int kBlueColumn = 10;

// Taps, holds and drags through the real input, world pointer and event
// system, on the desktop (the mouse) and on a phone (one or two fingers).
class InputTest : public BoardTest, public ::testing::WithParamInterface<bool> {
 protected:
  InputTest() : BoardTest(GetParam()) {}
  void SetUp() override {
    Open("square", Square());
    ZoomIn(0.5f);
    Select(kRed);
  }
  // Zoom 0 shows the whole picture, 1 is the closest view.
  void ZoomIn(float level) {
    if (Mobile()) {
      // As a pinch leaves it.
      mCam_->orthographicSize =
          side_->maxMyOrthographicScale + level * (side_->myMinOrthographicScale - side_->maxMyOrthographicScale);
    } else {
      slider_->SetValue(level);
    }
    Frame();
  }
  int Painted() const { return static_cast<int>(side_->drawedTabs.size()); }
  // A press held still past the hold time, then moved over cells, then lifted.
  void HoldAndDrag(const std::vector<Tab*>& cells) {
    Down(ScreenOf(cells.front()));
    Wait(0.5);
    for (Tab* cell : cells) {
      const Vec2 at = ScreenOf(cell);
      Move(at);
      Frame();
    }
    Up(ScreenOf(cells.back()));
  }
};

TEST_P(InputTest, ATapPaintsTheCellAndTheFirstTapShowsTheSoundTip) {
  Tab* cell = CellAt(5, 10);
  Tap(cell);
  EXPECT_TRUE(cell->drawedIs);
  EXPECT_EQ(Painted(), 1);
  EXPECT_TRUE(soundTip_->activeSelf());
  soundTip_->SetActive(false);
  Tap(CellAt(6, 10));
  EXPECT_FALSE(soundTip_->activeSelf()) << "once per installation";
}

TEST_P(InputTest, ATapOnAnotherNumberMarksItAndASecondTapIsNotEvenAPress) {
  Tab* blue = CellAt(kBlueColumn, 10);
  Tap(blue);
  EXPECT_TRUE(blue->failedIs);
  EXPECT_EQ(blue->idFail, kRed);
  const float pressedAt = blue->mouseTime_onDown;
  Wait(0.1);
  Down(ScreenOf(blue));
  EXPECT_EQ(blue->mouseTime_onDown, pressedAt);
  Up(ScreenOf(blue));
}

TEST_P(InputTest, AHeldPressDraggedPaintsEveryCellPassedWithoutPanning) {
  std::vector<Tab*> row;
  for (int x = 3; x <= 7; ++x) row.push_back(CellAt(x, 10));
  const Vec3 cameraBefore = cameraObject_->transform().position();
  HoldAndDrag(row);
  for (Tab* cell : row) EXPECT_TRUE(cell->drawedIs) << "cell " << cell->x;
  EXPECT_EQ(Painted(), 5);
  EXPECT_FALSE(camera_->isDrag);
  EXPECT_FLOAT_EQ(cameraObject_->transform().position().x, cameraBefore.x);
  // The gesture's end: drag painting off, panning free, the first one rewarded.
  EXPECT_FALSE(StateOfGame::continDraw);
  EXPECT_FALSE(camera_->isDragDisable);
  EXPECT_EQ(PlayerPrefs::GetInt("GetIt"), 1);
}

TEST_P(InputTest, DragPaintingMarksWrongCellsOnItsWay) {
  HoldAndDrag({CellAt(8, 8), CellAt(9, 8), CellAt(kBlueColumn, 8), CellAt(11, 8)});
  EXPECT_TRUE(CellAt(8, 8)->drawedIs);
  EXPECT_TRUE(CellAt(kBlueColumn, 8)->failedIs);
  EXPECT_TRUE(CellAt(11, 8)->drawedIs);
}

// A slow device may draw one frame while the finger crosses many cells.
TEST_P(InputTest, AHeldDragPaintsTheCellsBetweenTwoFramesToo) {
  Down(ScreenOf(CellAt(3, 3)));
  Wait(0.5);
  for (Tab* corner : {CellAt(9, 3), CellAt(9, 9)}) {
    Move(ScreenOf(corner));
    Frame();
  }
  Up(ScreenOf(CellAt(9, 9)));
  for (int x = 3; x <= 9; ++x) EXPECT_TRUE(CellAt(x, 3)->drawedIs) << "cell " << x << ",3";
  for (int y = 3; y <= 9; ++y) EXPECT_TRUE(CellAt(9, y)->drawedIs) << "cell 9," << y;
  EXPECT_EQ(Painted(), 7 + 6) << "only the cells on the way";
}

TEST_P(InputTest, AFastDragPansAndPaintsNothing) {
  const Vec2 from = ScreenOf(CellAt(8, 10));
  const Vec3 cameraBefore = cameraObject_->transform().position();
  Down(from);
  MoveInSteps(from, from + Vec2{150, 0}, 6);
  EXPECT_TRUE(camera_->isDrag);
  Up(from + Vec2{150, 0});
  Wait(0.5);
  EXPECT_EQ(Painted(), 0);
  EXPECT_TRUE(side_->failTabs.empty());
  EXPECT_LT(cameraObject_->transform().position().x, cameraBefore.x) << "the board followed the finger";
}

TEST_P(InputTest, ATapOnThePaletteOverTheBoardNeverReachesTheCells) {
  ZoomIn(1);  // the board runs on under the palette bar
  const Vec2 onPalette{270, 30};
  GameObject* under = WorldPointer::HitTest(onPalette);
  ASSERT_NE(under, nullptr) << "a cell lies under the palette";
  Tap(onPalette);
  Tap(onPalette + Vec2{100, 0});
  EXPECT_EQ(Painted(), 0);
  EXPECT_TRUE(side_->failTabs.empty());
}

TEST_P(InputTest, InBombModeATapDropsTheBombAndDrawsTheCell) {
  std::vector<Vec2> bombs;
  Tab::colorBomb = [&bombs](GameObject* parent) {
    GameObject* bomb = GameObject::Create("Bomb", parent);
    bombs.push_back(bomb->transform().position().xy());
    return bomb;
  };
  MainController::isBomb = true;
  Tab* blue = CellAt(kBlueColumn, 12);
  Tap(blue);
  ASSERT_EQ(bombs.size(), 1u);
  EXPECT_EQ(bombs[0], blue->position().xy());
  EXPECT_FALSE(MainController::isBomb);
  EXPECT_TRUE(blue->failedIs) << "drawn with the selected number";
  EXPECT_EQ(effects_, 0);
}

// A cell painted on the open board is switched off and takes no pointer
// events; one restored as painted stays on, so the bomb still lands on it.
TEST_P(InputTest, OnlyACellPaintedOnTheOpenBoardStopsTakingThePointer) {
  int bombs = 0;
  Tab::colorBomb = [&bombs](GameObject* parent) {
    ++bombs;
    return GameObject::Create("Bomb", parent);
  };
  Tap(CellAt(5, 10));
  ASSERT_TRUE(CellAt(5, 10)->drawedIs);
  MainController::isBomb = true;
  Tap(CellAt(5, 10));
  EXPECT_EQ(bombs, 0);
  EXPECT_TRUE(MainController::isBomb) << "the tap reached nothing";

  Leave();
  Open("square", Square());
  ZoomIn(0.5f);
  ASSERT_TRUE(CellAt(5, 10)->drawedIs) << "restored";
  Tap(CellAt(5, 10));
  EXPECT_EQ(bombs, 1);
  EXPECT_FALSE(MainController::isBomb);
}

INSTANTIATE_TEST_SUITE_P(Modes, InputTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Phone" : "Desktop"; });

class PhoneInputTest : public InputTest {};

TEST_P(PhoneInputTest, ASecondFingerCancelsThePress) {
  Tab* cell = CellAt(5, 10);
  const Vec2 at = ScreenOf(cell);
  Queue(RawInputEvent::Type::TouchDown, at, 0);
  Frame();
  EXPECT_TRUE(cell->mouse_hold);
  Queue(RawInputEvent::Type::TouchDown, at + Vec2{200, 0}, 1);
  Frame();
  EXPECT_FALSE(cell->mouse_hold);
  Queue(RawInputEvent::Type::TouchUp, at + Vec2{200, 0}, 1);
  Frame();
  Queue(RawInputEvent::Type::TouchUp, at, 0);
  Frame();
  EXPECT_FALSE(cell->drawedIs);
  EXPECT_EQ(Painted(), 0);
}

INSTANTIATE_TEST_SUITE_P(Phone, PhoneInputTest, ::testing::Values(true));

}  // namespace
}  // namespace board_test

namespace board_test {
namespace {

// One row of four red cells: the shortest picture a drag can finish.
const Drawing kRowOfFour{{"....", "....", "RRRR", "...."}};
// Two colours in stripes, large enough to zoom into and pan, for the picture opened next.
Drawing NextPicture() {
  Drawing drawing;
  for (int row = 0; row < 20; ++row)
    drawing.rows.push_back(std::string(10, row % 4 < 2 ? 'R' : 'B') + std::string(10, 'R'));
  return drawing;
}

enum class LastCell { Tapped, Dragged };

struct GestureCase {
  bool phone;
  LastCell last;
};

void PrintTo(const GestureCase& c, std::ostream* out) {
  *out << (c.phone ? "phone, " : "desktop, ")
       << (c.last == LastCell::Tapped ? "last cell tapped" : "last cell dragged over");
}

// A gesture that finishes the picture loses its surface halfway: whatever
// it left behind must not reach the next picture.
class GestureAcrossPictures : public BoardTest, public ::testing::WithParamInterface<GestureCase> {
 protected:
  GestureAcrossPictures() : BoardTest(GetParam().phone) {}

  void FinishTheRow() {
    Open("row", kRowOfFour);
    Select(1);
    std::vector<Tab*> row;
    for (int x = 0; x < 4; ++x) row.push_back(CellAt(x, 1));
    if (GetParam().last == LastCell::Tapped) {
      for (Tab* cell : row) Tap(cell);
    } else {
      Down(ScreenOf(row.front()));
      Wait(0.5);
      for (Tab* cell : row) {
        Move(ScreenOf(cell));
        Frame();
      }
      ASSERT_TRUE(side_->isGameDone) << "the drag painted the last cell";
      ASSERT_FALSE(Shown(surface_)) << "and the surface went with it";
      Up(ScreenOf(row.back()));
    }
    ASSERT_TRUE(side_->isGameDone);
    Wait(0.5);
  }
  static bool Shown(const GameObject* object) { return object->activeInHierarchy(); }
  int Marked() const { return static_cast<int>(side_->failTabs.size()); }
  int Painted() const { return static_cast<int>(side_->drawedTabs.size()); }
};

TEST_P(GestureAcrossPictures, TheNextPictureStartsWithNoGestureAndPanningAllowed) {
  FinishTheRow();
  EXPECT_FALSE(StateOfGame::continDraw) << "drag painting ended with the finished picture";
  if (GetParam().last == LastCell::Dragged) {
    EXPECT_EQ(PlayerPrefs::GetInt("GetIt"), 1) << "the first drag painting is rewarded though its lift went nowhere";
    controller_->CloseBonusBombsPanel();  // the reward's notice, read
  }

  Leave();
  Open("next", NextPicture());
  Select(1);
  EXPECT_FALSE(StateOfGame::continDraw);
  EXPECT_FALSE(camera_->isDragDisable) << "panning is allowed";
  EXPECT_FALSE(camera_->isDrag);

  // Passing over the cells: the mouse without its button, or one finger
  // panning on a phone. Neither paints nor marks.
  slider_->SetValue(0.5f);
  if (Mobile()) mCam_->orthographicSize = (side_->maxMyOrthographicScale + side_->myMinOrthographicScale) / 2;
  Frame();
  const Vec2 from = ScreenOf(CellAt(8, 10)), to = ScreenOf(CellAt(14, 10));
  if (!Mobile()) {
    MoveInSteps(from, to, 8);
    EXPECT_EQ(Painted(), 0) << "a plain mouse move paints nothing";
    EXPECT_EQ(Marked(), 0);
  }
  // The first drag pans the board, and its release marks nothing.
  const float xBefore = cameraObject_->transform().position().x;
  Down(from);
  MoveInSteps(from, from + Vec2{-150, 0}, 6);
  EXPECT_TRUE(camera_->isDrag) << "the first drag pans";
  Up(from + Vec2{-150, 0});
  Wait(0.5);
  EXPECT_GT(cameraObject_->transform().position().x, xBefore) << "the board followed the finger";
  EXPECT_EQ(Painted(), 0);
  EXPECT_EQ(Marked(), 0) << "the release marks no cell where the drag began";
}

INSTANTIATE_TEST_SUITE_P(Gestures, GestureAcrossPictures,
                         ::testing::Values(GestureCase{false, LastCell::Tapped}, GestureCase{false, LastCell::Dragged},
                                           GestureCase{true, LastCell::Tapped}, GestureCase{true, LastCell::Dragged}),
                         [](const auto& info) {
                           return std::string(info.param.phone ? "Phone" : "Desktop") +
                                  (info.param.last == LastCell::Tapped ? "Tapped" : "Dragged");
                         });

}  // namespace
}  // namespace board_test
