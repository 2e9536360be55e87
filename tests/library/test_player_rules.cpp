// The rules a player relies on, tried on the game's whole scene with its own
// built-in challenges: when a challenge counts as won, when its clock runs,
// how the tools exclude each other, what a restart and a share belong to,
// and which panel Escape and the board's keys answer to.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>

#include "app/button_finder.h"
#include "app/picture_opener.h"
#include "app/tool_table.h"
#include "board/challenge_clock.h"
#include "board/side.h"
#include "board/tab.h"
#include "creator/main_creater.h"
#include "library/built_in_source.h"
#include "library/game_scene_fixture.h"
#include "library/library_item.h"
#include "library/my_switcher_pages.h"
#include "platform/images/image_codec.h"
#include "platform/rendering/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/text.h"
#include "services/c_utils.h"
#include "services/toast.h"

namespace library_test {
namespace {

// The challenge tests open this picture by name and build its preference keys from it. One check
// spells out "item_status_tractor", so a change of name has to be made there too.
constexpr const char* kChallenge = "tractor";  // the first built-in challenge
// In seconds. ForgetTheChallenge sets the count of wins back to zero, so this limit holds again on
// every pass of a loop. The counts "40", "39" and "38" expected below are derived from it by hand.
constexpr int kLimit = 45;                     // its limit with no challenge won
const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

// Helpers to open a picture, paint it and leave it, shared by the tests below. Some go through
// taps and key events, others call the controller or the cells directly to reach a state quickly.
// Several helpers use ASSERT, which returns from the helper alone: the calling test is marked
// failed but runs on.
class PlayerRules : public GameSceneTest {
 protected:
  explicit PlayerRules(bool mobile = false) : GameSceneTest(mobile) {}

  // The base set-up has to come first, because the lines after it already use the controller and
  // the engine.
  void SetUp() override {
    GameSceneTest::SetUp();
    controller().AcceptPolice();
    PlayerPrefs::SetInt("GetIt", 1);  // no painting tip in the way
    eng_.RunFrames(2);
  }

  // The frame as the player sees it, kept beside the other journeys' shots.
  void Shoot(const std::string& name) {
    const std::filesystem::path out = std::filesystem::path(TESSERA_BUILD_DIR) / "screenshots";
    std::filesystem::create_directories(out);
    std::string file;
    // Makes a file name of the case's name: a run of other characters becomes one underscore and a
    // leading run is dropped. "rules_escape_leave the challenge?_after" gives
    // "rules_escape_leave_the_challenge_after".
    for (const char c : name) {
      // isalnum is undefined for negative values, which a plain char can hold for bytes outside
      // ASCII.
      if (std::isalnum(static_cast<unsigned char>(c)))
        file += c;
      else if (!file.empty() && file.back() != '_')
        file += '_';
    }
    EXPECT_TRUE(DataFolder::WriteAll(out / (file + ".png"), ImageCodec::EncodePng(Frame())));
  }
  Side& Board() { return *controller().boardScreenParts.side; }
  ChallengeClock& Clock() { return Board().challengeClock(); }
  bool OnBoard() { return Shown(controller().boardScreenParts.canvasContentOfMain); }
  std::string Count() { return Board().timerTxt->text(); }
  bool Pressable(engine::Button* button) { return button && button->IsInteractable(); }
  // Returns the first match, taking the roots in order, or null. The root's own name is compared
  // apart from the search among its descendants.
  static GameObject* FindIn(const std::vector<std::unique_ptr<GameObject>>& roots, const std::string& name) {
    for (const auto& root : roots) {
      if (root->name() == name) return root.get();
      if (GameObject* found = root->FindDescendant(name)) return found;
    }
    return nullptr;
  }
  GameObject* Named(const std::string& name) { return FindIn(eng_.roots(), name); }

  // Taps the pressable button of that name, as a play script's press does.
  void Press(const std::string& name) {
    // Asks for the places where a tap would press the button, so a missing one fails here by name.
    // With several of the same name the first is tapped.
    const auto centres = ButtonFinder::Centres(eng_.roots(), name);
    ASSERT_FALSE(centres.empty()) << name << " is not there to press";
    Tap(centres.front());
  }
  void Key(engine::Key key) {
    eng_.input().Queue(RawInputEvent{.type = RawInputEvent::Type::KeyDown, .key = key});
    eng_.RunFrames(2);
  }

  // A tile waiting to be destroyed can still be a child of its grid next to its replacement. It is
  // skipped so that the tap goes to the living one.
  LibraryItem* TileIn(GameObject* grid, const std::string& name) {
    for (const auto& child : grid->children()) {
      auto* tile = child->GetComponent<LibraryItem>();
      if (tile && tile->itemName == name && !child->destroyPending()) return tile;
    }
    return nullptr;
  }
  // The challenge page shown, and a tap on its first tile.
  void OpenFromChallengePage() {
    GameObject* page = controller().catalogueParts.contentLayoutEleven->gameObject();
    // The root that holds the page switcher isn't known here, so each root is asked and those
    // without one are passed over.
    for (const auto& root : eng_.roots()) {
      if (auto* switcher = root->GetComponentInChildren<MySwitcherPages>(true)) switcher->SwitchPage(10);
    }
    eng_.RunFrames(2);
    LibraryItem* tile = TileIn(page, kChallenge);
    ASSERT_NE(tile, nullptr);
    // A challenge finished in an earlier pass may have brought up the level cards, which would lie
    // over the tile and take the tap.
    PutLevelCardsAway();
    TapOn(tile->gameObject());
  }
  // The works tab and a tap on the picture's tile there.
  void OpenFromWorks(const std::string& name) {
    controller().OnTabClick(1);
    eng_.RunFrames(2);
    LibraryItem* tile = TileIn(controller().footerParts.myJobGridLayout->gameObject(), name);
    ASSERT_NE(tile, nullptr) << name << " is not among the works";
    PutLevelCardsAway();
    TapOn(tile->gameObject());
  }
  // The built-in picture's images handed over with no tile at all.
  void OpenWithoutTile(const std::string& name) {
    const auto& names = controller().catalogueParts.builtInNames;
    // An unknown name gives an index equal to names.size(), which the next line rejects before it
    // is used on the sprite lists.
    const size_t i = static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
    ASSERT_LT(i, names.size());
    // Fill has to run before the sprites at this index are read for the call below.
    controller().catalogueParts.builtInSource->Fill(i, controller().catalogueParts.coloredSprites,
                                                    controller().catalogueParts.noColoredSprites);
    // The null stands where the tile would go, so the controller must recognise the challenge by
    // the picture alone.
    ASSERT_TRUE(controller().OpenPicture(name, controller().catalogueParts.coloredSprites[i],
                                         controller().catalogueParts.noColoredSprites[i], nullptr));
  }

  // The routes by which a challenge can reach the board. OpenChallenge hides their differences, so
  // a test can run the same checks over each of them.
  enum class Way { ChallengePage, Works, CommandLine, NoTile };
  void OpenChallenge(Way way) {
    switch (way) {
      case Way::ChallengePage:
        OpenFromChallengePage();
        break;
      case Way::Works:
        OpenFromWorks(kChallenge);
        break;
      case Way::CommandLine:
        PictureOpener::Open(kChallenge, controller());
        break;
      case Way::NoTile:
        OpenWithoutTile(kChallenge);
        break;
    }
    // Gives the board time to come up before it is checked.
    Wait(0.5);
    ASSERT_TRUE(OnBoard());
  }
  // Needs a challenge that has been opened but not won: a won one reopens without the start panel,
  // and the first assertion fails.
  void Start() {
    ASSERT_TRUE(Shown(controller().boardScreenParts.chalengePanel)) << "the challenge is offered";
    Press("startChallengeBttn");
    ASSERT_TRUE(Clock().Running());
  }
  // Numbers count from 1 and colorsList from 0, so number 1 takes colorsList[0]. Both fields are
  // set together because they describe one choice. The number isn't checked and must lie between 1
  // and the size of the list.
  void Select(int number) {
    StateOfGame::selectId = number;
    StateOfGame::selectCol = Board().colorsList[number - 1];
  }
  void PaintAll() {
    for (int number = 1; number <= static_cast<int>(Board().colorsList.size()); ++number) {
      Select(number);
      // The loop runs over a copy, so a Draw that changes the board's own list can't invalidate
      // it. That matters most at the last cell, which finishes the picture.
      for (Tab* cell : std::vector<Tab*>(Board().tabs)) {
        if (cell->nmb == number) cell->Draw();
      }
    }
    ASSERT_TRUE(Board().isGameDone);
  }
  // Null when no cell of that number is left. Some callers use the result unchecked, so they must
  // call it while such a cell surely remains.
  Tab* FirstUnpainted(int number) {
    for (Tab* cell : Board().tabs) {
      if (cell->nmb == number && !cell->drawedIs) return cell;
    }
    return nullptr;
  }
  int Painted() {
    int painted = 0;
    for (const Tab* cell : Board().tabs) painted += cell->drawedIs;
    return painted;
  }
  // Turns a cell's place on the board into the screen position that input events carry. It depends
  // on the camera, so ask again after a pan or zoom.
  Vec2 OnScreen(const Tab* cell) {
    const Vec3 at = cell->position();
    return Board().mCam->WorldToScreenPoint({at.x, at.y});
  }
  // Serves boards with and without a running try: the leave question is answered if it comes up,
  // and otherwise going back is enough.
  void Leave() {
    controller().OnMainBackClick();
    if (Shown(controller().boardScreenParts.wanttoLeaveImagePanel)) controller().SureToLeaveImage();
    eng_.RunFrames(2);
    ASSERT_FALSE(OnBoard());
  }
  // The level-up cards a finished picture brings, put away as a tap does.
  void PutLevelCardsAway() {
    // Both cards are expected to exist in the scene, as the result of Named is used unchecked.
    // Switching off a card that isn't showing does no harm.
    for (const char* card : {"LevelCongrats", "BonusOpen"}) Named(card)->SetActive(false);
  }
  bool Won() { return CUtils::GetBool("chalengeComplete_" + std::string(kChallenge), false); }
  // Undoes a win completely: the count of wins, the mark on this challenge, its status and its
  // saved progress. With any of these left, the next opening might find a finished picture or a
  // different limit.
  void ForgetTheChallenge() {
    PlayerPrefs::SetInt("Challenge", 0);
    PlayerPrefs::DeleteKey("chalengeComplete_" + std::string(kChallenge));
    PlayerPrefs::DeleteKey("item_status_" + std::string(kChallenge));
    PlayerPrefs::DeleteKey("game_progress_" + std::string(kChallenge));
  }
};

// --- Challenges -----------------------------------------------------------------

// Finishing inside the limit (the count still showing 1 or 0 is inside) wins;
// finishing after "Time is up!" is finishing a plain picture.
TEST_F(PlayerRules, OnlyAFinishInsideTheLimitWinsTheChallenge) {
  struct Case {
    double finishAt;  // seconds after Start
    bool won;
  };
  // The edge lies a second after the limit: at 45.5 s the count still shows 0 and a finish wins,
  // at 46.5 s the time is up. The half seconds keep each case clear of a tick.
  for (const Case c : {Case{10.5, true}, Case{kLimit - 0.5, true}, Case{kLimit + 0.5, true}, Case{kLimit + 1.5, false},
                       Case{kLimit + 20, false}}) {
    SCOPED_TRACE(c.finishAt);
    // Each pass must start from a challenge never won, or the first win would spoil the later
    // cases.
    ForgetTheChallenge();
    OpenChallenge(Way::ChallengePage);
    Start();
    Wait(c.finishAt);
    EXPECT_EQ(Shown(Board().timeIsOverPanel), !c.won) << "the card says the time is up exactly when it is";
    PaintAll();
    Wait(2);  // past the reveal
    ASSERT_TRUE(Shown(controller().completionParts.endDialog));
    EXPECT_EQ(Shown(controller().completionParts.congratsTxtObj), c.won);
    EXPECT_EQ(PlayerPrefs::GetInt("Challenge"), c.won ? 1 : 0);
    EXPECT_EQ(Won(), c.won);
    EXPECT_TRUE(Shown(controller().completionParts.shareBttn)) << "the ordinary completion";
    EXPECT_EQ(PlayerPrefs::GetString("item_status_tractor"), "complete") << "the picture itself is finished either way";
    // By now five seconds have passed since the finish. In the cases at 44.5 s and 45.5 s a clock
    // that ran on would have passed the edge and raised the card.
    Wait(3);
    EXPECT_EQ(Shown(Board().timeIsOverPanel), !c.won) << "no time-over card after a win";
    Leave();
  }
}

TEST_F(PlayerRules, TheClockWaitsWhileTheGameIsPausedOrTheLeaveQuestionIsUp) {
  OpenChallenge(Way::ChallengePage);
  Start();
  Wait(5.5);
  // 45 less five whole seconds. The extra half second keeps the small waits below from crossing a
  // tick by accident.
  ASSERT_EQ(Count(), "40");

  // Losing the focus is what pauses the game here. The minute that follows is longer than the
  // whole limit, so a clock that ran on would end the try.
  eng_.input().Queue(RawInputEvent{.type = RawInputEvent::Type::Focus, .focused = false});
  Wait(60);
  eng_.input().Queue(RawInputEvent{.type = RawInputEvent::Type::Focus, .focused = true});
  Wait(0.2);
  EXPECT_EQ(Count(), "40") << "a minute in the background costs nothing";
  // The clock has now run about 6.7 s in all, so six whole seconds are gone.
  Wait(1);
  EXPECT_EQ(Count(), "39");

  Press("backBttn");
  ASSERT_TRUE(Shown(controller().boardScreenParts.wanttoLeaveImagePanel));
  Wait(30);
  EXPECT_EQ(Count(), "39") << "the question holds the clock";
  // The clock goes on from where the question stopped it: one more second takes 39 to 38.
  Press("Stay");
  Wait(1);
  EXPECT_EQ(Count(), "38");
  EXPECT_FALSE(Shown(Board().timeIsOverPanel));
}

// Whether a picture is a challenge follows the picture, wherever it opens
// from; a won one reopened is an ordinary finished picture.
TEST_F(PlayerRules, EveryWayOfOpeningAChallengeRunsItsClockAndAWinCountsOnce) {
  struct Case {
    Way way;
    const char* name;
  };
  for (const Case c : {Case{Way::ChallengePage, "challenge page"}, Case{Way::Works, "works"},
                       Case{Way::CommandLine, "--open"}, Case{Way::NoTile, "no tile"}}) {
    SCOPED_TRACE(c.name);
    ForgetTheChallenge();
    // Just the route through the works needs this entry, to find a tile there. It is set for the
    // other routes too and doesn't change what they open.
    PlayerPrefs::SetString("mywork_items", kChallenge);  // listed among the works
    OpenChallenge(c.way);
    // The limit must be announced on the start panel, before the clock runs.
    EXPECT_EQ(Board().timeToCompleteInfoTxt->text(), ChallengeClock::LimitText(kLimit));
    Start();
    Wait(3.5);
    PaintAll();
    Wait(0.5);
    EXPECT_EQ(PlayerPrefs::GetInt("Challenge"), 1);
    EXPECT_TRUE(Won());
    Leave();

    // The same route again, this time without ForgetTheChallenge, so the picture comes back
    // finished. A challenge recognised afresh would offer its panel or raise the count to 2.
    OpenChallenge(c.way);
    EXPECT_FALSE(Shown(controller().boardScreenParts.chalengePanel));
    EXPECT_TRUE(Shown(controller().completionParts.shareAndReplay)) << "opened finished";
    EXPECT_FALSE(Shown(controller().completionParts.congratsTxtObj));
    EXPECT_EQ(PlayerPrefs::GetInt("Challenge"), 1) << "reopening never wins again";
    Leave();
  }
}

TEST_F(PlayerRules, APictureCreatedJustAfterAChallengeIsNoChallenge) {
  // Opening and leaving makes a challenge the last picture seen. If the board kept that mark, the
  // created picture after it would inherit the panel, the timer and the win.
  OpenChallenge(Way::ChallengePage);
  Leave();
  ASSERT_NE(controller().footerParts.mOc, nullptr);
  ASSERT_TRUE(
      controller().footerParts.mOc->onCreated("c1", Picture(4, {kRed, kBlue}), Picture(4, {kRed, kBlue}, true)));
  Wait(0.5);
  ASSERT_TRUE(OnBoard());
  EXPECT_FALSE(Shown(controller().boardScreenParts.chalengePanel));
  EXPECT_FALSE(Shown(Board().timerPanel));
  // Finishing is what would pay out a challenge wrongly kept, so the picture is painted to the end
  // before the count and the mark are read.
  PaintAll();
  Wait(0.5);
  EXPECT_FALSE(Shown(controller().completionParts.congratsTxtObj));
  EXPECT_EQ(PlayerPrefs::GetInt("Challenge"), 0);
  EXPECT_FALSE(Won()) << "the other picture's challenge is not marked won";
}

TEST_F(PlayerRules, CellsPaintedRightAfterStartStay) {
  OpenChallenge(Way::ChallengePage);
  Start();
  // A single frame is the smallest gap after Start. A board rebuilt later than this would wipe the
  // cell painted next, and Painted() would then return 0.
  eng_.RunFrame();
  Select(1);
  Tab* cell = FirstUnpainted(1);
  ASSERT_NE(cell, nullptr);
  cell->Draw();
  Wait(1);
  EXPECT_EQ(Painted(), 1) << "the rebuild came before, not after, the first cell";
  EXPECT_TRUE(Clock().Running());
}

TEST_F(PlayerRules, TryAgainStartsWithTheBrushIdle) {
  OpenChallenge(Way::ChallengePage);
  Start();
  // The brush goes on 40 s into the try. Seven more seconds bring the clock to about 47 s, past
  // the edge at 46 s, so the time-over card is up with a brush begun in the lost try.
  Wait(kLimit - 5);
  Press("brushBttn");
  ASSERT_TRUE(MainController::isBrush);
  Wait(7);
  ASSERT_TRUE(Shown(Board().timeIsOverPanel));
  Press("timeOverRestartBttn");
  // A new try must not inherit anything from the old one: the flag, the notice and the brush timer
  // go, and both buttons can be pressed again.
  EXPECT_FALSE(MainController::isBrush);
  EXPECT_FALSE(Shown(controller().toolParts.brushIsActiveInfo));
  EXPECT_FALSE(Shown(controller().toolParts.brushTimerTxt->gameObject()));
  EXPECT_TRUE(Pressable(controller().toolParts.brushBttn));
  EXPECT_TRUE(Pressable(controller().toolParts.bombBttn));
  EXPECT_TRUE(Clock().Running());
}

// "The clock stops and this try is lost" is asked only while a try runs.
TEST_F(PlayerRules, TheLeaveQuestionComesOnlyWhileATryRuns) {
  struct Case {
    const char* when;
    double startThenWait;  // < 0: not started
    bool asks;
  };
  // A wait of 5 s leaves the try running and 47 s is past its end. The negative value means that
  // Start is never pressed, which is different from a wait of 0.
  for (const Case c : {Case{"before Start", -1, false}, Case{"while the clock runs", 5, true},
                       Case{"after the time is up", kLimit + 2, false}}) {
    SCOPED_TRACE(c.when);
    OpenChallenge(Way::ChallengePage);
    if (c.startThenWait >= 0) {
      Start();
      Wait(c.startThenWait);
    }
    Press("backBttn");
    EXPECT_EQ(Shown(controller().boardScreenParts.wanttoLeaveImagePanel), c.asks);
    EXPECT_EQ(OnBoard(), c.asks);
    // In the other cases Back has already left the board, so there is no question to answer.
    if (c.asks) Press("Leave");
    EXPECT_FALSE(OnBoard());
    EXPECT_FALSE(MainController::isReplay) << "the next challenge opens with its start panel";
    // activeSelf reads the panel's own flag, which still tells something while the board around it
    // is hidden. A panel left on would reappear with the next picture.
    EXPECT_FALSE(controller().boardScreenParts.chalengePanel->activeSelf());
  }
}

// --- Tools ----------------------------------------------------------------------

// Every path that gives a button back keeps the other tool's button locked
// while one tool is on.
TEST_F(PlayerRules, BrushAndBombExcludeEachOtherOnEveryPath) {
  // Each case turns one tool on, then runs an action that hands buttons back. The other tool's
  // button must stay locked through it.
  struct Case {
    const char* name;
    bool brush;  // the tool on: the brush, else the bomb
    std::function<void()> then;
  };
  const Case cases[] = {
      {"brush, then the painting tip's reward", true, [this] { controller().toolButtons().OnPlayerGetIt(); }},
      {"brush, then the reward's notice closed", true,
       [this] {
         controller().toolButtons().OnPlayerGetIt();
         Press("closeBonusBombsPanel");
       }},
      {"bomb, then the painting tip's reward", false, [this] { controller().toolButtons().OnPlayerGetIt(); }},
      {"bomb, then the reward's notice closed", false,
       [this] {
         controller().toolButtons().OnPlayerGetIt();
         Press("closeBonusBombsPanel");
       }},
      {"bomb, then a cell painted by a drag", false,
       [this] {
         Select(1);
         FirstUnpainted(1)->Draw();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp stores 1 here, so it is set back on every pass for the painting tip's reward to be
    // still open.
    PlayerPrefs::SetInt("GetIt", 0);
    ASSERT_TRUE(Open("duo", 8, {kRed, kBlue}));
    Wait(0.5);
    Press(c.brush ? "brushBttn" : "bombBttn");
    Wait(1.5);
    c.then();
    EXPECT_TRUE(c.brush ? MainController::isBrush : MainController::isBomb);
    EXPECT_FALSE(Pressable(c.brush ? controller().toolParts.bombBttn : controller().toolParts.brushBttn));
    // Some cases leave the reward's notice up. It would cover the board and take the tap that
    // drops the bomb.
    if (Shown(controller().toolParts.bonusBombsPanel)) Press("closeBonusBombsPanel");
    // The brush ends by itself with time, but a bomb stays armed until it is dropped on a cell.
    if (!c.brush) {
      Select(1);
      Tap(OnScreen(FirstUnpainted(1)));  // the armed bomb is dropped
      Wait(1.5);
      EXPECT_FALSE(MainController::isBomb);
    }
    Leave();
    // Time must pass even after leaving, because the last two checks want both tools free again.
    Wait(20);  // the brush period is over
    EXPECT_TRUE(Pressable(controller().toolParts.brushBttn));
    EXPECT_TRUE(Pressable(controller().toolParts.bombBttn));
  }
}

// A quick drag while the brush runs paints, as its notice says, and never pans.
TEST_F(PlayerRules, WhileTheBrushRunsAQuickDragPaints) {
  ASSERT_TRUE(Open("rows", 8, {kRed, kBlue}));  // rows of one colour each
  Wait(0.5);
  Press("brushBttn");
  Select(1);
  std::vector<Tab*> row;
  // In this picture a row has one colour, so the row of the first cell of number 1 consists of
  // cells that the selected number can paint.
  const int y = FirstUnpainted(1)->y;
  for (Tab* cell : Board().tabs) {
    if (cell->y == y) row.push_back(cell);
  }
  // The drag has to go from neighbour to neighbour, so the cells are put in order of x without
  // relying on the order of the board's list.
  std::sort(row.begin(), row.end(), [](const Tab* a, const Tab* b) { return a->x < b->x; });
  ASSERT_GE(row.size(), 6u);
  const Vec3 cameraBefore = controller().boardScreenParts.cam->transform().position();
  eng_.input().Queue({.type = RawInputEvent::Type::MouseDown, .position = OnScreen(row[0])});
  eng_.RunFrame();
  // One move and one frame for each cell, with no pause after the press: without the brush, a drag
  // this quick would be taken for a pan.
  for (size_t i = 1; i < 6; ++i) {
    eng_.input().Queue({.type = RawInputEvent::Type::MouseMove, .position = OnScreen(row[i])});
    eng_.RunFrame();
  }
  eng_.input().Queue({.type = RawInputEvent::Type::MouseUp, .position = OnScreen(row[5])});
  eng_.RunFrames(3);
  for (size_t i = 0; i < 6; ++i) EXPECT_TRUE(row[i]->drawedIs) << "cell " << i << " of the drag";
  const Vec3 cameraAfter = controller().boardScreenParts.cam->transform().position();
  // The drag runs along a row, so a pan would show in x.
  EXPECT_NEAR(cameraAfter.x, cameraBefore.x, 1e-4) << "the drag painted instead of panning";
}

// The same helpers on the mobile form of the scene, where the gestures are sent as touches instead
// of mouse events.
class PlayerRulesOnAPhone : public PlayerRules {
 protected:
  PlayerRulesOnAPhone() : PlayerRules(true) {}
};

// A hold belongs to one gesture: a later swipe over a tapped cell pans.
TEST_F(PlayerRulesOnAPhone, ASwipeOverACellTappedBeforePansInsteadOfPainting) {
  // Leaves the painting reward open, so that the last check can notice if the swipe earned it.
  PlayerPrefs::SetInt("GetIt", 0);
  ASSERT_TRUE(Open("rows", 8, {kRed, kBlue}));
  Wait(0.5);
  Select(2);  // cells of number 1 would only be marked
  Tab* tapped = nullptr;
  for (Tab* cell : Board().tabs) {
    // Column 3 keeps the cell away from the left edge, which leaves room for a swipe that starts
    // beside it. With several such cells the last one is kept.
    if (cell->nmb == 1 && cell->x == 3) tapped = cell;
  }
  ASSERT_NE(tapped, nullptr);
  eng_.input().Queue({.type = RawInputEvent::Type::TouchDown, .position = OnScreen(tapped)});
  eng_.RunFrame();
  eng_.input().Queue({.type = RawInputEvent::Type::TouchUp, .position = OnScreen(tapped)});
  Wait(1);
  // Without this mark the cell would have no earlier tap to confuse the swipe with, and the rest
  // would prove nothing.
  ASSERT_TRUE(tapped->failedIs) << "the tap marked it";
  // The cell's own number is selected now, so a swipe mistaken for painting would succeed and be
  // counted.
  Select(1);
  const int before = Painted();
  const Vec2 from = OnScreen(tapped) + Vec2{-40, 0};
  eng_.input().Queue({.type = RawInputEvent::Type::TouchDown, .position = from});
  eng_.RunFrame();
  // Ten steps of 16 go from 40 left of the tapped cell's centre to 120 right of it. The centre is
  // crossed between the second step, at 32, and the third, at 48.
  for (int step = 1; step <= 10; ++step) {
    eng_.input().Queue({.type = RawInputEvent::Type::TouchMove, .position = from + Vec2{step * 16.f, 0}});
    eng_.RunFrame();
  }
  eng_.input().Queue({.type = RawInputEvent::Type::TouchUp, .position = from + Vec2{160, 0}});
  eng_.RunFrames(3);
  EXPECT_EQ(Painted(), before) << "the swipe painted nothing";
  EXPECT_NE(PlayerPrefs::GetInt("GetIt"), 1) << "and earned no painting reward";
}

TEST_F(PlayerRules, AFreshBoardShowsItsToolsAndNoLeftoverCelebration) {
  // After a restart of a finished picture.
  PlayerPrefs::SetString("item_status_duo", "complete");
  ASSERT_TRUE(Open("duo", 8, {kRed, kBlue}));
  Wait(1);
  // There must be bursts to clear away, or the zero expected after the restart would mean nothing.
  ASSERT_GT(controller().completionParts.winEffHolder->childCount(), 0u);
  Press("Restart");
  Press("Strong");  // "Restart" on the confirmation
  Wait(0.5);
  EXPECT_TRUE(Shown(controller().toolParts.brushBttn->gameObject()));
  EXPECT_TRUE(Shown(controller().toolParts.bombBttn->gameObject()));
  EXPECT_EQ(controller().completionParts.winEffHolder->childCount(), 0u) << "the bursts went with the finished board";
  // Bursts may be timed to come later, so the holder is looked at again after the board has had
  // time to bring them.
  Wait(5);
  EXPECT_EQ(controller().completionParts.winEffHolder->childCount(), 0u) << "and no more came";

  // Straight from the creator after a completion.
  PaintAll();
  Wait(1);
  Leave();
  // The creator brings its picture to the board by a path of its own, so the tools hidden by the
  // last completion have to come back on this one as well.
  ASSERT_TRUE(
      controller().footerParts.mOc->onCreated("c1", Picture(4, {kRed, kBlue}), Picture(4, {kRed, kBlue}, true)));
  Wait(0.5);
  EXPECT_TRUE(Shown(controller().toolParts.brushBttn->gameObject()));
  EXPECT_TRUE(Shown(controller().toolParts.bombBttn->gameObject()));
}

// --- Completion, sharing and panels -----------------------------------------------

TEST_F(PlayerRules, AShareLeftAtOnceIsCancelledWithThePicture) {
  ASSERT_TRUE(Open("duo", 8, {kRed, kBlue}));
  Wait(0.5);
  PaintAll();
  Wait(2);  // past the reveal
  Press("Share");
  // Just long enough for the share to begin, and short enough to leave before it hands anything
  // over.
  Wait(0.1);
  // Called directly, because the share has hidden the back button and there is nothing to press.
  controller().OnMainBackClick();
  // A share that was merely delayed would reach the sheet within this second.
  Wait(1);
  EXPECT_TRUE(ShareSheet::requests().empty()) << "nothing but the picture is ever shared";
  ASSERT_TRUE(Open("next", 8, {kRed, kBlue}));
  Wait(0.5);
  EXPECT_TRUE(Shown(controller().boardScreenParts.backBttn)) << "the controls the share hid are back";
  EXPECT_TRUE(Shown(controller().boardScreenParts.botButtns));
}

// Escape (and Backspace, which the window turns into Escape) closes the
// topmost panel first, on every panel of the board.
TEST_F(PlayerRules, EscapeClosesTheTopmostBoardPanelFirst) {
  struct Case {
    const char* name;
    std::function<GameObject*()> show;  // the panel shown, over an open picture
  };
  // A picture stored as complete opens finished, with its completion dialog, so these cases need
  // no painting.
  auto finished = [this] {
    PlayerPrefs::SetString("item_status_duo", "complete");
    EXPECT_TRUE(Open("duo", 8, {kRed, kBlue}));
    Wait(0.5);
  };
  // The stored status is deleted because an earlier case may have left the same picture complete.
  auto open = [this] {
    PlayerPrefs::DeleteKey("item_status_duo");
    EXPECT_TRUE(Open("duo", 8, {kRed, kBlue}));
    Wait(0.5);
  };
  const Case cases[] = {
      {"completion dialog",
       [this, finished] {
         finished();
         return controller().completionParts.endDialog;
       }},
      {"restart confirmation",
       [this, finished] {
         finished();
         Press("Restart");
         return controller().completionParts.sureToRestartPanel;
       }},
      {"rate-us",
       [this, finished] {
         // Set before the picture opens, since opening it is what brings the panel up.
         PlayerPrefs::SetInt("Rating", 3);
         finished();
         return controller().completionParts.rateUsPanel;
       }},
      {"rate-us, loved",
       [this, finished] {
         PlayerPrefs::SetInt("Rating", 3);
         finished();
         controller().LoveGame();
         return controller().completionParts.lovePanel;
       }},
      {"bonus bombs",
       [this, open] {
         open();
         controller().toolButtons().OnPlayerGetIt();
         return controller().toolParts.bonusBombsPanel;
       }},
      {"keys",
       [this, open] {
         open();
         Key(engine::Key::Help);
         return Named("HelpPanel");
       }},
      {"leave the challenge?",
       [this] {
         // Leaves no earlier win behind, as a won challenge would open without a try to leave.
         ForgetTheChallenge();
         OpenChallenge(Way::ChallengePage);
         Start();
         Press("backBttn");
         return controller().boardScreenParts.wanttoLeaveImagePanel;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The panel is brought up by the case and returned, so the same object is checked before and
    // after Escape.
    GameObject* panel = c.show();
    ASSERT_TRUE(Shown(panel));
    Shoot(std::string("rules_escape_") + c.name);
    Key(engine::Key::Escape);
    Shoot(std::string("rules_escape_") + c.name + "_after");
    Wait(0.5);
    EXPECT_FALSE(Shown(panel)) << "Escape closed it";
    // An Escape that also reached the board beneath would have left the picture.
    EXPECT_TRUE(OnBoard()) << "and only it";
    // Back to the library, so the next case opens its picture from there and not over this one.
    Leave();
  }
}

// The library's panels answer Escape the same way; the offline banner only
// once its close button can be pressed.
TEST_F(PlayerRules, EscapeClosesTheTopmostLibraryPanelFirst) {
  // The panels are switched on directly, one at a time, without the events that usually bring
  // them. What is tested is just how they answer Escape.
  for (const char* name : {"LevelCongrats", "BonusOpen", "StarsPanel", "SettingsPanel", "BuiltInBanner"}) {
    SCOPED_TRACE(name);
    GameObject* panel = Named(name);
    ASSERT_NE(panel, nullptr);
    panel->SetActive(true);
    eng_.RunFrames(2);
    // The banner is tried twice: the first Escape must be refused while its count runs, and after
    // four seconds the second must close it. The other panels close at the first.
    if (panel == controller().footerParts.builtInBanner) {
      Key(engine::Key::Escape);
      EXPECT_TRUE(Shown(panel)) << "the banner's count holds Escape as it holds its button";
      Wait(4);
    }
    Key(engine::Key::Escape);
    EXPECT_FALSE(Shown(panel)) << "Escape closed it";
    EXPECT_TRUE(Shown(controller().boardScreenParts.canvasOfHome)) << "and only it";
  }
}

// The hint key, - and + wait while a panel is up; so does the hint button
// under a notice.
TEST_F(PlayerRules, BoardInputWaitsWhileAModalPanelIsUp) {
  struct Case {
    const char* name;
    bool finished;  // the completion dialog, else "Bonus bombs!"
  };
  for (const Case c : {Case{"bonus bombs", false}, Case{"completion dialog", true}}) {
    SCOPED_TRACE(c.name);
    if (c.finished) PlayerPrefs::SetString("item_status_duo", "complete");
    ASSERT_TRUE(Open("duo", 12, {kRed, kBlue}));
    Wait(0.5);
    if (!c.finished) controller().toolButtons().OnPlayerGetIt();
    ASSERT_TRUE(Shown(c.finished ? controller().completionParts.endDialog : controller().toolParts.bonusBombsPanel));
    // The camera's size stands for the zoom. It is compared exactly below, because input that is
    // truly held back leaves the value untouched.
    const float size = Board().mCam->orthographicSize;
    for (const engine::Key key : {engine::Key::H, engine::Key::ZoomIn, engine::Key::ZoomOut}) {
      Key(key);
      Wait(1);
      EXPECT_EQ(Board().mCam->orthographicSize, size) << "the board moved behind the panel";
    }
    if (!c.finished) {
      // The button is still listed with a place on the screen although the notice covers it. The
      // tap goes to that place and must not get through.
      const auto hint = ButtonFinder::Centres(eng_.roots(), "hintBttn");
      ASSERT_FALSE(hint.empty());
      Tap(hint.front());
      Wait(1);
      EXPECT_EQ(Board().mCam->orthographicSize, size) << "the hint button lies under the notice";
      Press("closeBonusBombsPanel");
      // The counter-check: on this same board the key does change the size, so the unchanged
      // values above were due to the panel.
      Key(engine::Key::ZoomIn);
      Wait(1);
      EXPECT_NE(Board().mCam->orthographicSize, size) << "with the panel gone the keys work";
    }
    Leave();
  }
}

// When the drag that earns "Bonus bombs!" finishes the picture, the notice
// waits for a board whose bomb can be used.
// Every tool of the tool table: its key presses its button, once, as a
// click would, and not while a dialog is up. The bomb comes last in the
// table, so each tool is free when its key comes.
TEST_F(PlayerRules, EachToolsKeyPressesItsButtonOnlyWithNoDialogUp) {
  ASSERT_TRUE(Open("duo", 12, {kRed, kBlue}));
  Wait(0.5);
  // The dialog comes first, because its pass must leave every tool unused. The other way round,
  // the bomb armed at the end would still be on and the buttons locked.
  for (const bool dialogUp : {true, false}) {
    SCOPED_TRACE(dialogUp ? "under a dialog" : "no dialog");
    if (dialogUp) controller().toolButtons().OnPlayerGetIt();
    ASSERT_EQ(Shown(controller().toolParts.bonusBombsPanel), dialogUp);
    for (const ToolTable::Tool& tool : ToolTable::Tools()) {
      SCOPED_TRACE(std::string(tool.button));
      GameObject* object = Named(std::string(tool.button));
      ASSERT_NE(object, nullptr);
      engine::Button* button = object->GetComponent<engine::Button>();
      // The button can be pressed even under the dialog, so a count of 0 shows that the key was
      // held back and not that the button was disabled.
      ASSERT_TRUE(Pressable(button));
      // The listener holds its own share of the counter, so the counter lives as long as either of
      // them needs it.
      auto presses = std::make_shared<int>(0);
      const int listener = button->onClick.AddListener([presses] { ++*presses; });
      Key(tool.key);
      Wait(0.1);
      // Removed before the next tool, so a listener from this pass can't count later presses.
      button->onClick.RemoveListener(listener);
      EXPECT_EQ(*presses, dialogUp ? 0 : 1);
      // A tool with press set is given the whole brush period and a second more, so that the next
      // tool's button is free again.
      Wait(tool.press ? ToolButtons::kBrushSeconds + 1 : 0.1);  // its period over
    }
    if (dialogUp) Press("closeBonusBombsPanel");
  }
  EXPECT_TRUE(MainController::isBomb) << "the last key armed the bomb";
  Leave();
}

TEST_F(PlayerRules, TheBonusNoticeWaitsForABoardWhereItsBombCanBeUsed) {
  // Opens the reward that SetUp marks as already earned, so that this drag can earn it.
  PlayerPrefs::SetInt("GetIt", 0);
  ASSERT_TRUE(Open("one", 4, {kRed}));
  Wait(0.5);
  Select(1);
  // A copy, since the drag below finishes the picture while the loop is still using the cells.
  std::vector<Tab*> cells(Board().tabs);
  eng_.input().Queue({.type = RawInputEvent::Type::MouseDown, .position = OnScreen(cells[0])});
  // The button is held still for half a second before it moves, so that the drag paints and
  // doesn't pan.
  Wait(0.5);
  for (Tab* cell : cells) {
    eng_.input().Queue({.type = RawInputEvent::Type::MouseMove, .position = OnScreen(cell)});
    eng_.RunFrame();
  }
  ASSERT_TRUE(Board().isGameDone) << "the drag finished the picture";
  eng_.input().Queue({.type = RawInputEvent::Type::MouseUp, .position = OnScreen(cells.back())});
  Wait(1);
  // The reward is stored at once. Just its notice is put off, as a finished board has no use for a
  // bomb.
  EXPECT_EQ(PlayerPrefs::GetInt("GetIt"), 1);
  EXPECT_FALSE(Shown(controller().toolParts.bonusBombsPanel)) << "not over the completion dialog";
  Key(engine::Key::Escape);
  Wait(0.5);
  EXPECT_FALSE(Shown(controller().completionParts.endDialog)) << "the first Escape closed the dialog";
  Leave();

  // The second board shows the waiting notice and the third must not. Without the third, a notice
  // that came back with every picture would pass.
  ASSERT_TRUE(Open("next", 8, {kRed, kBlue}));
  Wait(0.5);
  EXPECT_TRUE(Shown(controller().toolParts.bonusBombsPanel)) << "shown where the bomb can be used";
  Press("closeBonusBombsPanel");
  Leave();
  ASSERT_TRUE(Open("third", 8, {kRed, kBlue}));
  Wait(0.5);
  EXPECT_FALSE(Shown(controller().toolParts.bonusBombsPanel)) << "seen once";
}

TEST_F(PlayerRules, TheLevelUpPanelClosesAtTheFirstTap) {
  GameObject* panel = Named("LevelCongrats");
  ASSERT_NE(panel, nullptr);
  panel->SetActive(true);
  eng_.RunFrame();
  Shoot("rules_level_up");
  // The middle of the screen, on no particular button: a tap there must be enough to close the
  // panel.
  Tap({kWidth / 2.f, kHeight / 2.f});
  EXPECT_FALSE(Shown(panel)) << "dismissed at once";
}

TEST_F(PlayerRules, ALinkTileSaysItIsALinkAndATapThatCannotOpenSaysSo) {
  LItem entry;
  entry.itemName = "shop";
  entry.withUrl = true;
  entry.url = "mailto:shop@example.com";  // no browser opens this
  GameObject* tile = controller().catalogueParts.tileTemplate(controller().catalogueParts.contentLayout->gameObject());
  // Moved to the front of its grid so that the tile is on screen when the frame is saved.
  tile->SetAsFirstSibling();  // in sight, for the shot
  auto* item = tile->GetComponent<LibraryItem>();
  // The tile is switched off while its entry is set and then on again, so that it becomes active
  // with the link already in place.
  tile->SetActive(false);
  item->lItem = entry;
  tile->SetActive(true);
  eng_.RunFrame();
  EXPECT_TRUE(Shown(item->linkIs)) << "the link badge";
  item->OnClick();
  Wait(0.5);
  Shoot("rules_link_tile");
  // Checked first because the lines below go through the pointer.
  ASSERT_NE(Toast::instance, nullptr);
  EXPECT_TRUE(Toast::instance->isShowing());
  const Text* message = Toast::instance->messageTransform->gameObject()->GetComponent<Text>();
  EXPECT_EQ(message->text(), LibraryItem::kNoBrowserMessage);
  // A link tile has no picture to paint, so a failed link must leave the player in the library.
  EXPECT_FALSE(OnBoard());
}

}  // namespace
}  // namespace library_test
