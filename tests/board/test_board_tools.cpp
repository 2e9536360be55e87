// The bonus tools on the game's own board screen: the brush and bomb
// buttons' periods on the game clock, and the stamps they drop, whose
// contacts with the cells come through the board's grid.
#include <cmath>

#include "board/color_bomb.h"
#include "board_fixture.h"
#include "library/library_item.h"
#include "services/shown.h"

namespace board_test {
namespace {

// Columns of colour, numbered by first appearance from the left:
// R 1, B 2, G 3, Y 4, K 5, then again, so no bomb finishes a number.
Drawing Stripes() {
  Drawing d;
  for (int row = 0; row < 12; ++row) {
    std::string line;
    for (int x = 0; x < 12; ++x) line += "RBGYK"[x % 5];
    d.rows.push_back(line);
  }
  return d;
}

class ToolsTest : public BoardTest {
 protected:
  ToolsTest() { PlayerPrefs::SetInt("GetIt", 1); }  // no reward notice in the way

  Button* Brush() const { return controller_->toolParts.brushBttn; }
  Button* Bomb() const { return controller_->toolParts.bombBttn; }
  // The countdown's text is shown, and the badge under it follows by the frame's end.
  bool Shows(const Text* text) const { return text && Shown::Is(text->gameObject()); }
  int Painted() const { return static_cast<int>(side_->drawedTabs.size()); }
  // The cells within `cells` cells of (x, y), measured to their nearest edge.
  std::vector<Tab*> Within(int x, int y, float cells) const {
    std::vector<Tab*> near;
    for (Tab* tab : side_->tabs) {
      const float dx = std::max(0.f, std::abs(tab->x - x) - 0.5f);
      const float dy = std::max(0.f, std::abs(tab->y - y) - 0.5f);
      if (dx * dx + dy * dy <= cells * cells) near.push_back(tab);
    }
    return near;
  }
  std::vector<Tab*> PaintedCells() const {
    std::vector<Tab*> cells;
    for (Tab* tab : side_->tabs) {
      if (tab->drawedIs) cells.push_back(tab);
    }
    return cells;
  }
  // A tap in bomb mode, then the fixed steps that bring the contacts.
  void DropBomb(Tab* at) {
    controller_->SetBombActive();
    Tap(at);
    Frame(3);
  }
};

TEST_F(ToolsTest, TheBrushCountsDownTwentySecondsAndGivesBothButtonsBack) {
  Open("stripes", Stripes());
  controller_->SetBrushActive();
  EXPECT_TRUE(MainController::isBrush);
  EXPECT_TRUE(Shows(controller_->toolParts.brushTimerTxt));
  EXPECT_EQ(controller_->toolParts.brushTimerTxt->text(), "20") << "shown at once";
  EXPECT_TRUE(Shown::Is(controller_->toolParts.brushIsActiveInfo));
  EXPECT_FALSE(Brush()->interactable());
  EXPECT_FALSE(Bomb()->interactable()) << "the tools exclude each other";

  Wait(19.05);
  EXPECT_EQ(controller_->toolParts.brushTimerTxt->text(), "1");
  EXPECT_TRUE(MainController::isBrush);
  Wait(1);
  EXPECT_FALSE(MainController::isBrush);
  EXPECT_FALSE(Shows(controller_->toolParts.brushTimerTxt)) << "0 is never shown";
  EXPECT_FALSE(Shown::Is(controller_->toolParts.brushIsActiveInfo));
  EXPECT_TRUE(Brush()->interactable());
  EXPECT_TRUE(Bomb()->interactable());
}

TEST_F(ToolsTest, AnArmedBombWaitsAcrossPicturesForTheFirstTap) {
  Open("stripes", Stripes());
  controller_->SetBombActive();
  EXPECT_TRUE(MainController::isBomb);
  EXPECT_EQ(controller_->toolParts.bombTimerTxt->text(), "1");
  EXPECT_FALSE(Brush()->interactable()) << "the tools exclude each other";
  EXPECT_FALSE(Bomb()->interactable());
  Wait(1.05);
  EXPECT_FALSE(Shows(controller_->toolParts.bombTimerTxt));
  EXPECT_TRUE(MainController::isBomb) << "armed without a time limit";

  Leave();
  Open("other", Stripes());
  EXPECT_TRUE(MainController::isBomb);
  EXPECT_TRUE(Shown::Is(controller_->toolParts.bombIsActiveInfo));
  Tap(CellAt(6, 4));
  EXPECT_FALSE(MainController::isBomb);
  EXPECT_TRUE(Bomb()->interactable()) << "the dropped bomb gives its button back";
  Frame(3);
  EXPECT_GT(Painted(), 1) << "the bomb landed on the next picture";
  EXPECT_FALSE(Shown::Is(controller_->toolParts.bombIsActiveInfo));
  EXPECT_TRUE(Brush()->interactable()) << "the first painted cell gives the brush back";
}

// Tips go with the state they explain: a finished board shows none (not
// the zoom, sound or painting tip, nor a tool's notice), and a brush still
// running in the next picture shows its countdown with its notice.
TEST_F(ToolsTest, AFinishedBoardShowsNoTipAndARunningBrushKeepsItsCountdownInTheNext) {
  PlayerPrefs::SetInt("GetIt", 0);
  Open("one", {{"R"}});
  controller_->SetBrushActive();
  camera_->ShowSoundTutorial();
  ASSERT_TRUE(Shown::Is(controller_->toolParts.brushIsActiveInfo));
  ASSERT_TRUE(Shown::Is(camera_->zoomTutorial));
  ASSERT_TRUE(Shown::Is(soundTip_));
  Tap(CellAt(0, 0));
  Wait(0.5);
  ASSERT_TRUE(side_->GameDoneIs());
  for (GameObject* tip : {camera_->zoomTutorial, soundTip_, controller_->toolParts.brushIsActiveInfo,
                          controller_->toolParts.bombIsActiveInfo}) {
    EXPECT_FALSE(Shown::Is(tip)) << tip->name();
  }
  ASSERT_LE(mCam_->orthographicSize, 2) << "a one-cell picture is close already";
  for (size_t i = 0; i + 1 < controller_->boardScreenParts.tutorialCanvas->childCount(); ++i)
    EXPECT_FALSE(Shown::Is(controller_->boardScreenParts.tutorialCanvas->child(i)))
        << "no drag tip on a finished board";

  Leave();
  Hand("stripes", Stripes());
  GameObject* holder = GameObject::Create("Tile");
  holder->SetActive(false);
  auto* tile = holder->AddComponent<LibraryItem>();
  tile->itemName = "stripes";
  tile->colorImage = StateOfGame::coloredSprite;
  tile->grayImage = StateOfGame::noColoredSprite;
  controller_->OnLibraryItemClicked(tile);  // a tap on its tile: the tools come back
  Open("stripes", Stripes());
  ASSERT_TRUE(MainController::isBrush) << "the period outlasts the picture";
  EXPECT_TRUE(Shown::Is(controller_->toolParts.brushIsActiveInfo));
  EXPECT_TRUE(Shows(controller_->toolParts.brushTimerTxt)) << "the notice comes with its countdown";
  Wait(ToolButtons::kBrushSeconds);
  EXPECT_FALSE(Shown::Is(controller_->toolParts.brushIsActiveInfo));
}

TEST_F(ToolsTest, ABombPaintsEveryNumberUnderItAndKeepsTheSelection) {
  Open("stripes", Stripes());
  Select(3);
  Tab* green = CellAt(7, 5);
  ASSERT_EQ(green->nmb, 3);
  DropBomb(green);
  // Two cells all round, every number there in its own colour.
  for (Tab* tab : Within(7, 5, 2.1f)) {
    EXPECT_TRUE(tab->drawedIs) << tab->x << ", " << tab->y;
    EXPECT_EQ(MainColour(tab), Bytes(tab->tab_color()));
  }
  for (Tab* tab : side_->tabs) {
    if (std::abs(tab->x - 7) > 3 || std::abs(tab->y - 5) > 3) {
      EXPECT_FALSE(tab->drawedIs) << tab->x << ", " << tab->y;
    }
  }
  EXPECT_EQ(StateOfGame::selectId, 3);
  EXPECT_TRUE(side_->failTabs.empty()) << "the tapped cell's mark was painted over";
}

TEST_F(ToolsTest, ABombThatFinishesANumberLeavesThePalettesChoice) {
  // 1 red everywhere; 2 blue only in the middle; 3 green in the middle and a corner.
  Drawing d;
  for (int row = 0; row < 12; ++row) d.rows.push_back(std::string(12, 'R'));
  auto put = [&d](int x, int y, char c) { d.rows[11 - y][x] = c; };
  put(5, 5, 'B');
  put(5, 6, 'B');
  put(6, 5, 'B');
  put(6, 6, 'G');
  put(11, 11, 'G');
  Open("blob", d);
  ASSERT_EQ(CellAt(5, 5)->nmb, 2);
  ASSERT_EQ(CellAt(6, 6)->nmb, 3);
  Select(3);
  DropBomb(CellAt(5, 5));

  EXPECT_TRUE(palette_->numMyButtons[1]->doneIs);
  EXPECT_EQ(StateOfGame::selectId, 1);
  EXPECT_EQ(StateOfGame::selectCol, kRed);
  EXPECT_EQ(palette_->myScelection->gameObject()->parent(), palette_->numMyButtons[0]->gameObject());
  std::vector<Tab*> openReds;
  for (Tab* tab : side_->tabs) {
    if (tab->nmb == 1 && !tab->drawedIs) openReds.push_back(tab);
  }
  EXPECT_EQ(HighlightedCells(), openReds);
}

TEST_F(ToolsTest, ABombPaintsOverErrorMarks) {
  Open("stripes", Stripes());
  Select(1);
  for (int x = 5; x <= 9; ++x) Tap(CellAt(x, 4));  // red selected: the four others marked
  ASSERT_EQ(side_->failTabs.size(), 4u);
  Select(2);  // a cell marked for the selected number takes no press
  DropBomb(CellAt(7, 4));
  EXPECT_TRUE(side_->failTabs.empty());
  EXPECT_EQ(QuadCount(*side_->failMesh), 0);
}

TEST_F(ToolsTest, ABrushStampPaintsOnlyTheSelectedNumberAndMarksNothing) {
  Open("stripes", Stripes());
  Select(3);
  controller_->SetBrushActive();
  Tap(CellAt(8, 5));  // yellow, 4, beside the greens of column 7
  Frame(3);
  std::vector<Tab*> expected{CellAt(7, 4), CellAt(7, 5), CellAt(7, 6)};
  EXPECT_EQ(PaintedCells(), expected);
  EXPECT_TRUE(side_->failTabs.empty());
  EXPECT_EQ(effects_, 0) << "no touch effect in brush mode";
}

TEST_F(ToolsTest, AStampAtTheEdgePaintsOnlyTheCellsItOverlaps) {
  Open("stripes", Stripes());
  DropBomb(CellAt(0, 0));
  std::vector<Tab*> reached = Within(0, 0, 2.1f);
  for (Tab* tab : reached) EXPECT_TRUE(tab->drawedIs) << tab->x << ", " << tab->y;
  for (Tab* tab : PaintedCells()) {
    EXPECT_LE(tab->x + tab->y, 5) << tab->x << ", " << tab->y;
  }
}

TEST_F(ToolsTest, ABombOnTheLastCellsCompletesThePicture) {
  Open("tiny", Drawing{{"RB", "GY"}});
  DropBomb(CellAt(0, 0));
  EXPECT_TRUE(side_->isGameDone);
  Wait(2);  // past the reveal
  EXPECT_TRUE(Shown::Is(controller_->completionParts.endDialog));
  EXPECT_FALSE(Shown::Is(Brush()->gameObject())) << "the tools go with the finished picture";
  EXPECT_FALSE(Shown::Is(Bomb()->gameObject()));
}

TEST_F(ToolsTest, LeavingEndsALiveStampBeforeItTouchesTheNextPicture) {
  Open("stripes", Stripes());
  controller_->SetBombActive();
  Down(ScreenOf(CellAt(6, 4)));
  Queue(RawInputEvent::Type::MouseUp, ScreenOf(CellAt(6, 4)));
  controller_->OnMainBackClick();  // the same frame as the drop, before its contacts
  Frame();
  scene_.Ready();
  Open("other", Stripes());
  Wait(1.5);
  EXPECT_EQ(Painted(), 0);
}

TEST_F(ToolsTest, ABrushPeriodRunningAtCompletionRunsToItsEnd) {
  Open("tiny", Drawing{{"RB", "GY"}});
  controller_->SetBrushActive();
  for (int n = 1; n <= 4; ++n) {
    Select(n);
    for (Tab* tab : side_->tabs) {
      if (tab->nmb == n && !tab->drawedIs) Tap(tab);
    }
  }
  Frame(3);
  ASSERT_TRUE(side_->isGameDone);
  EXPECT_TRUE(MainController::isBrush);
  Wait(20);
  EXPECT_FALSE(MainController::isBrush);
  EXPECT_TRUE(Brush()->interactable());
}

// The first hold-and-drag painting earns the bonus bombs' notice; a later
// one does not.
TEST_F(BoardTest, TheFirstDragPaintingShowsTheBonusNoticeOnce) {
  Open("stripes", Stripes());
  Select(1);
  auto dragAlongColumnZero = [this](int from, int to) {
    Down(ScreenOf(CellAt(0, from)));
    Wait(0.4);
    MoveInSteps(ScreenOf(CellAt(0, from)), ScreenOf(CellAt(0, to)), 6);
    Up(ScreenOf(CellAt(0, to)));
  };
  dragAlongColumnZero(1, 3);
  EXPECT_TRUE(Shown::Is(controller_->toolParts.bonusBombsPanel));
  EXPECT_EQ(PlayerPrefs::GetInt("GetIt"), 1);
  EXPECT_TRUE(controller_->toolParts.bombBttn->interactable());
  controller_->CloseBonusBombsPanel();
  EXPECT_FALSE(Shown::Is(controller_->toolParts.bonusBombsPanel));
  dragAlongColumnZero(4, 6);
  EXPECT_TRUE(CellAt(0, 6)->drawedIs);
  EXPECT_FALSE(Shown::Is(controller_->toolParts.bonusBombsPanel));
}

}  // namespace
}  // namespace board_test
