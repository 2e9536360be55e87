#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "library/screens_fixture.h"
#include "services/c_utils.h"

namespace screens_test {
namespace {

const board_test::Drawing kPicture{{"RRBB", "RRBB", "BBRR", "BBRR"}};

// The real board screen with the library screen around it: a picture opens
// from a works tile and the back button leaves it.
class LeavingPicture : public board_test::BoardTest {
 protected:
  LeavingPicture() {
    MainController& mc = *controller_;
    GameObject* holder = mc.gameObject();
    mc.boardScreenParts.canvasOfHome = Panel(holder, "Library", true);
    mc.boardScreenParts.canvasContentOfMain = boardObject_;
    mc.boardScreenParts.mainScreenItems = cameraObject_;
    mc.boardScreenParts.wanttoLeaveImagePanel = Panel(holder, "Leave the challenge?", false);
    mc.completionParts.overlOfDialog = Panel(holder, "Dialog overlay", false);
    mc.completionParts.endDialog = Panel(holder, "Dialog", false);
    mc.boardScreenParts.botButtns = Panel(holder, "Bottom group", true);
    mc.boardScreenParts.tutorialCanvas = Panel(holder, "Tutorial", false);
    mc.boardScreenParts.chalengePanel = Panel(holder, "Challenge start", false);
    mc.policyPrivate = Panel(holder, "Policy", false);
    mc.rulesUsing = Panel(holder, "Rules", false);
    side_->timerPanel = Panel(holder, "Clock", false);
    side_->timeIsOverPanel = Panel(holder, "Time is over", false);
    mc.catalogueParts.tileTemplate = TileTemplate();
    mc.footerParts.myJobGridLayout = Grid(holder, "Works");
    mc.footerParts.noJobs = Panel(holder, "No works", false);
    for (int i : {0, 1, 3}) mc.footerParts.tabsView[i] = Panel(holder, "View " + std::to_string(i), false);
    PlayerPrefs::SetInt("GetIt", 1);  // no tutorial in the way
    Frame();
    mc.footerTabs().SetFooterActive(1);
  }

  // Opens the picture through a tile of the works grid, as a tap does.
  LibraryItem* OpenTile(const std::string& name, bool challenge) {
    Hand(name, kPicture);
    LibraryItem* item = ShelvedTile(shelf_, name, StateOfGame::coloredSprite, StateOfGame::noColoredSprite);
    item->isItChalenge = challenge;
    controller_->OnLibraryItemClicked(item);
    Frame(2);
    return item;
  }
  void PaintACell() {
    Tab* cell = CellAt(0, 0);
    Select(cell->nmb);
    cell->Draw();
    ASSERT_TRUE(cell->drawedIs);
  }
  // Paints every cell, number by number, as the player would.
  void PaintEverything() {
    for (int number = 1; number <= static_cast<int>(side_->colorsList.size()); ++number) {
      Select(number);
      for (Tab* cell : std::vector<Tab*>(side_->tabs)) {
        if (cell->nmb == number) cell->Draw();
      }
    }
    ASSERT_TRUE(side_->isGameDone);
  }
  // The board's objects still standing by name: its layers and helpers.
  int Children(const std::string& name) const {
    int count = 0;
    for (const auto& child : boardObject_->children()) count += child->name() == name && !child->destroyPending();
    return count;
  }
  int PalettePages() const {
    int count = 0;
    for (const auto& page : palette_->myScrollView->content->gameObject()->children()) count += !page->destroyPending();
    return count;
  }
  GameObject* shelf_ = Panel(controller_->gameObject(), "Shelf", false);
  bool OnBoard() const { return Shown(boardObject_) && !Shown(controller_->boardScreenParts.canvasOfHome); }
  bool OnLibrary() const { return !Shown(boardObject_) && Shown(controller_->boardScreenParts.canvasOfHome); }
};

TEST_F(LeavingPicture, LeavingAnOrdinaryPictureSavesItAndReturnsToTheTabItCameFrom) {
  OpenTile("kite", false);
  ASSERT_TRUE(OnBoard());
  PaintACell();
  controller_->boardScreenParts.botButtns->SetActive(false);  // as the share routine leaves it

  controller_->OnMainBackClick();
  EXPECT_TRUE(OnLibrary());
  EXPECT_FALSE(Shown(cameraObject_));
  EXPECT_TRUE(controller_->boardScreenParts.botButtns->activeSelf());
  EXPECT_FALSE(controller_->boardScreenParts.wanttoLeaveImagePanel->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetString("item_status_kite"), "painting");
  EXPECT_TRUE(PlayerPrefs::HasKey("game_progress_kite"));
  EXPECT_TRUE(side_->tabs.empty()) << "the board was reset";
  // Back on the works tab, rebuilt with the picture just saved.
  EXPECT_EQ(controller_->footerParts.thisTab, 1);
  EXPECT_TRUE(Shown(controller_->footerParts.tabsView[1]));
  EXPECT_EQ(CellsOf(controller_->footerParts.myJobGridLayout), (std::vector<std::string>{"kite", "Empty"}));
  EXPECT_FALSE(controller_->boardScreenParts.sureLeave);

  // Opening it again shows the painted cell.
  OpenTile("kite", false);
  EXPECT_TRUE(CellAt(0, 0)->drawedIs);
}

TEST_F(LeavingPicture, LeavingWithTheCompletionDialogShownHidesItAtOnce) {
  PlayerPrefs::SetString("item_status_kite", "complete");
  OpenTile("kite", true);  // a finished challenge needs no confirmation
  Frame(2);
  ASSERT_TRUE(side_->isGameDone);
  ASSERT_TRUE(Shown(controller_->completionParts.endDialog));

  controller_->OnMainBackClick();
  EXPECT_TRUE(OnLibrary());
  EXPECT_FALSE(controller_->boardScreenParts.wanttoLeaveImagePanel->activeSelf());
  EXPECT_FALSE(controller_->completionParts.endDialog->activeSelf());
  EXPECT_FALSE(controller_->completionParts.overlOfDialog->activeSelf());
}

// The completion dialog waits 0.3 s for the last cell's zoom; a player who
// leaves first never sees it, over the library or over the next picture.
TEST_F(LeavingPicture, LeavingRightAfterTheLastCellShowsNoDialogLater) {
  OpenTile("kite", false);
  PaintEverything();
  Wait(0.1);
  controller_->OnMainBackClick();
  ASSERT_TRUE(OnLibrary());
  Wait(0.5);
  EXPECT_FALSE(controller_->completionParts.endDialog->activeSelf()) << "no dialog over the library";
  EXPECT_FALSE(controller_->completionParts.overlOfDialog->activeSelf());

  OpenTile("fern", false);
  Wait(0.5);
  EXPECT_FALSE(controller_->completionParts.endDialog->activeSelf()) << "nor over the next picture";
  EXPECT_FALSE(side_->isGameDone);
}

// A restart rebuilds the picture 0.3 s later, once the dialog has left; a
// player who leaves in between keeps the finished picture, and the hidden
// board builds nothing.
TEST_F(LeavingPicture, RestartThenBackKeepsTheRestartAndBuildsNothing) {
  PlayerPrefs::SetString("item_status_kite", "complete");
  PlayerPrefs::SetString("game_progress_kite", "1111111111111111");
  OpenTile("kite", false);
  ASSERT_TRUE(side_->isGameDone);
  const size_t parked = side_->tabPooler->parkedCount();

  controller_->ReplayGame();
  Wait(0.1);
  controller_->OnMainBackClick();
  ASSERT_TRUE(OnLibrary());
  Wait(0.5);
  // The restart the player confirmed happened, however soon they left.
  EXPECT_FALSE(PlayerPrefs::HasKey("item_status_kite"));
  EXPECT_FALSE(PlayerPrefs::HasKey("game_progress_kite"));
  EXPECT_TRUE(side_->tabs.empty()) << "nothing was built on the hidden board";
  EXPECT_EQ(Children("Main Tiles"), 0);
  EXPECT_EQ(side_->tabPooler->parkedCount(), parked) << "every cell is in the pool";

  // The next picture is the only one on the board.
  OpenTile("fern", false);
  for (const char* layer : {"Main Tiles", "Cover Tiles", "Highlight Tiles", "Error Tiles"}) {
    EXPECT_EQ(Children(layer), 1) << layer;
  }
  EXPECT_EQ(side_->tabs.size(), 16u);
  EXPECT_EQ(palette_->numMyButtons.size(), 2u) << "one palette, not two interleaved";
  EXPECT_EQ(PalettePages(), 1);
  controller_->OnMainBackClick();
  Frame();
  EXPECT_EQ(side_->tabPooler->parkedCount(), parked) << "no cell lost from the pool";
}

TEST_F(LeavingPicture, LeavingAnOpenChallengeAsksAndStayingKeepsTheBoard) {
  MainController::isReplay = true;  // a replay shows the clock at once
  OpenTile("kite", true);
  PaintACell();
  ASSERT_TRUE(Shown(side_->timerPanel));

  controller_->OnMainBackClick();
  EXPECT_TRUE(Shown(controller_->boardScreenParts.wanttoLeaveImagePanel));
  EXPECT_TRUE(OnBoard());
  EXPECT_FALSE(PlayerPrefs::HasKey("game_progress_kite")) << "nothing is saved before the answer";

  controller_->CloseWantToLeaveImagePanel();
  Frame();
  EXPECT_FALSE(Shown(controller_->boardScreenParts.wanttoLeaveImagePanel));
  EXPECT_TRUE(OnBoard());
  EXPECT_TRUE(Shown(side_->timerPanel));
  EXPECT_TRUE(MainController::isReplay);
  EXPECT_FALSE(side_->tabs.empty());
}

TEST_F(LeavingPicture, ConfirmingGivesTheChallengeUpAndLeaves) {
  MainController::isReplay = true;
  OpenTile("kite", true);
  PaintACell();
  side_->timeIsOverPanel->SetActive(true);
  controller_->boardScreenParts.chalengePanel->SetActive(true);
  controller_->OnMainBackClick();

  controller_->SureToLeaveImage();
  EXPECT_FALSE(Shown(controller_->boardScreenParts.wanttoLeaveImagePanel));
  EXPECT_FALSE(MainController::isReplay);
  EXPECT_FALSE(side_->timerPanel->activeSelf());
  EXPECT_FALSE(side_->timeIsOverPanel->activeSelf());
  EXPECT_FALSE(controller_->boardScreenParts.chalengePanel->activeSelf());
  EXPECT_TRUE(OnLibrary());
  EXPECT_TRUE(PlayerPrefs::HasKey("game_progress_kite"));
  EXPECT_FALSE(controller_->boardScreenParts.sureLeave) << "the confirmation holds for one leave only";

  // The next leave of a running try asks again.
  MainController::isReplay = true;
  OpenTile("kite", true);
  controller_->OnMainBackClick();
  EXPECT_TRUE(Shown(controller_->boardScreenParts.wanttoLeaveImagePanel));
  EXPECT_TRUE(OnBoard());
}

TEST_F(LeavingPicture, TheBackKeyOnTheBoardOnlyClosesThePolicyPanel) {
  OpenTile("kite", false);
  eng_.input().Queue({.type = RawInputEvent::Type::KeyDown, .key = Key::Back});
  Frame(2);
  EXPECT_TRUE(OnBoard());
  EXPECT_FALSE(side_->tabs.empty());

  controller_->SetPrivatePolicy();
  ASSERT_TRUE(Shown(controller_->policyPrivate));
  eng_.input().Queue({.type = RawInputEvent::Type::KeyDown, .key = Key::Back});
  Frame(2);
  EXPECT_FALSE(Shown(controller_->policyPrivate));
  EXPECT_TRUE(OnBoard());
}

}  // namespace
}  // namespace screens_test

// The real scene: every panel of the board screen leaves the back button
// open, so a player can always leave, and the panel stays behind.
#include "library/game_scene_fixture.h"
#include "library/library_item.h"
#include "platform/images/image_codec.h"

namespace library_test {
namespace {

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

enum class BoardPanel { CompletionDialog, RestartConfirmation, RateUs, ChallengeStart };

struct PanelCase {
  BoardPanel panel;
  const char* name;
};

void PrintTo(const PanelCase& c, std::ostream* out) { *out << c.name; }

class BackOverBoardPanels : public GameSceneTest, public ::testing::WithParamInterface<PanelCase> {
 protected:
  // The panel shown over the board, and the picture under it.
  GameObject* ShowPanel() {
    MainController& c = controller();
    switch (GetParam().panel) {
      case BoardPanel::ChallengeStart: {
        GameObject* shelf = GameObject::Create("Shelf");
        shelf->SetActive(false);  // the tile never sets itself up
        challenge_ = GameObject::Create("Tile", shelf)->AddComponent<LibraryItem>();
        challenge_->itemName = "race";
        challenge_->isItChalenge = true;
        EXPECT_TRUE(c.OpenPicture("race", Picture(8, {kRed, kBlue}), Picture(8, {kRed, kBlue}, true), challenge_));
        Wait(0.5);
        return c.boardScreenParts.chalengePanel;
      }
      case BoardPanel::CompletionDialog:
        PlayerPrefs::SetString("item_status_dot", "complete");
        EXPECT_TRUE(Open("dot", 8, {kRed, kBlue}));
        Wait(0.6);
        return c.completionParts.endDialog;
      case BoardPanel::RestartConfirmation:
        PlayerPrefs::SetString("item_status_dot", "complete");
        EXPECT_TRUE(Open("dot", 8, {kRed, kBlue}));
        Wait(0.6);
        c.SetSureToRestartPanel();
        Wait(0.1);
        return c.completionParts.sureToRestartPanel;
      case BoardPanel::RateUs:
        EXPECT_TRUE(Open("dot", 8, {kRed, kBlue}));
        Wait(0.3);
        c.completionFlow().SetRateUsPanel();
        Wait(0.1);
        return c.completionParts.rateUsPanel;
    }
    return nullptr;
  }
  bool OnLibrary() {
    return Shown(controller().boardScreenParts.canvasOfHome) &&
           !Shown(controller().boardScreenParts.canvasContentOfMain);
  }

  LibraryItem* challenge_ = nullptr;
};

TEST_P(BackOverBoardPanels, TheBackButtonLeavesThePictureAndThePanelStaysBehind) {
  GameObject* panel = ShowPanel();
  ASSERT_TRUE(Shown(panel));
  const std::filesystem::path out = std::filesystem::path(TESSERA_BUILD_DIR) / "screenshots";
  std::filesystem::create_directories(out);
  const Texture shot = Frame();
  EXPECT_TRUE(
      DataFolder::WriteAll(out / (std::string("back_over_") + GetParam().name + ".png"), ImageCodec::EncodePng(shot)));

  TapOn(controller().boardScreenParts.backBttn);
  if (GetParam().panel == BoardPanel::ChallengeStart) {
    // A challenge not started has no try to give up: no question.
    EXPECT_FALSE(Shown(controller().boardScreenParts.wanttoLeaveImagePanel));
    EXPECT_FALSE(PlayerPrefs::HasKey("item_status_race")) << "a challenge never started leaves nothing behind";
  }
  EXPECT_TRUE(OnLibrary()) << "the back button was reached";

  ASSERT_TRUE(Open("next", 8, {kRed, kBlue}));
  Wait(0.5);
  EXPECT_FALSE(Shown(panel)) << "the panel did not wait for the next picture";
  EXPECT_FALSE(Shown(controller().completionParts.overlOfDialog));
}

INSTANTIATE_TEST_SUITE_P(Panels, BackOverBoardPanels,
                         ::testing::Values(PanelCase{BoardPanel::CompletionDialog, "completion_dialog"},
                                           PanelCase{BoardPanel::RestartConfirmation, "restart_confirmation"},
                                           PanelCase{BoardPanel::RateUs, "rate_us"},
                                           PanelCase{BoardPanel::ChallengeStart, "challenge_start"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace library_test
