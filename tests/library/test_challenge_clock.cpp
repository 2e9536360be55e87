// The challenge clock on the real board screen, on the virtual clock: the
// limit a run gets, the count and its colours, time over, winning against
// the clock, restarts, leaving, and one clock per run.
#include <gtest/gtest.h>

#include <climits>

#include "board/board_fixture.h"
#include "board/challenge_clock.h"
#include "library/screens_fixture.h"
#include "services/c_utils.h"
#include "support/data_log_capture.h"

namespace screens_test {
namespace {

const board_test::Drawing kPicture{{"RRBB", "RRBB", "BBRR", "BBRR"}};

// Opens a challenge through a tile, as a tap does, on the game's own board
// screen with its own challenge panels.
class ChallengeClockTest : public board_test::BoardTest {
 protected:
  ChallengeClockTest() {
    MainController& mc = *controller_;
    GameObject* holder = mc.gameObject();
    mc.boardScreenParts.canvasOfHome = Panel(holder, "Library", false);
    mc.boardScreenParts.canvasContentOfMain = boardObject_;
    mc.boardScreenParts.mainScreenItems = cameraObject_;
    mc.boardScreenParts.wanttoLeaveImagePanel = Panel(holder, "Leave the challenge?", false);
    for (int i : {0, 1, 3}) mc.footerParts.tabsView[i] = Panel(holder, "View " + std::to_string(i), false);
    PlayerPrefs::SetInt("GetIt", 1);  // no tutorial in the way
    Frame();
  }

  LibraryItem* OpenChallenge(const std::string& name, int ownSeconds = 0) {
    Hand(name, kPicture);
    LibraryItem* item = ShelvedTile(shelf_, name, StateOfGame::coloredSprite, StateOfGame::noColoredSprite);
    item->isItChalenge = true;
    item->timeToChallenge = ownSeconds;
    controller_->OnLibraryItemClicked(item);
    Frame(2);
    return item;
  }
  // The start button: the rebuild (and the clock) come 0.3 s later.
  void Start() {
    controller_->ReplayGame();
    Wait(0.3);
    Frame();
    ASSERT_TRUE(Clock().Running());
  }
  void PaintEverything() {
    for (int number = 1; number <= static_cast<int>(side_->colorsList.size()); ++number) {
      Select(number);
      for (Tab* cell : std::vector<Tab*>(side_->tabs)) {
        if (cell->nmb == number) cell->Draw();
      }
    }
    ASSERT_TRUE(side_->isGameDone);
  }

  ChallengeClock& Clock() const { return *boardObject_->GetComponent<ChallengeClock>(); }
  std::string Count() const { return side_->timerTxt->text(); }
  bool Red() const { return side_->timerTxt->color() == ChallengeClock::kHurryColour; }
  bool White() const { return side_->timerTxt->color() == ChallengeClock::kCalmColour; }
  bool TimeOver() const { return Shown(side_->timeIsOverPanel); }

  GameObject* shelf_ = Panel(controller_->gameObject(), "Shelf", false);
};

TEST_F(ChallengeClockTest, TheLimitComesFromThePictureOrTheChallengesWon) {
  struct Case {
    int won;          // the stored "Challenge"; INT_MIN for none
    int own;          // the tile's timeToChallenge
    int timerBefore;  // what the clock holds from before
    int limit;
  };
  const Case cases[] = {
      {INT_MIN, 0, 5, 45}, {0, 0, 5, 45},   {1, 0, 5, 80},        {10, 0, 5, 330}, {11, 0, 5, 330},
      {13, 0, 5, 370},     {14, 0, 5, 430}, {0, 90, 5, 90},       {14, 90, 5, 90}, {15, 90, 5, 90},
      {15, 0, 77, 77},     {-3, 0, 61, 61}, {INT_MAX, 0, 52, 52},
  };
  for (const Case& c : cases) {
    if (c.won == INT_MIN)
      PlayerPrefs::DeleteKey("Challenge");
    else
      PlayerPrefs::SetInt("Challenge", c.won);
    side_->timer = c.timerBefore;
    OpenChallenge("race", c.own);
    const std::string text = "Complete image by " + std::to_string(c.limit) + " seconds";
    EXPECT_EQ(side_->timeToCompleteInfoTxt->text(), text) << c.won << " won, own " << c.own;
    EXPECT_EQ(side_->timeToCompleteInfoFailedTxt->text(), text) << c.won << " won, own " << c.own;
    EXPECT_EQ(side_->timer, c.limit);
    EXPECT_EQ(side_->startTimerTime, c.limit);
    EXPECT_TRUE(Shown(controller_->boardScreenParts.chalengePanel)) << "offered, not started";
    EXPECT_FALSE(Shown(side_->timerPanel));
    EXPECT_FALSE(Clock().Running());
    controller_->SureToLeaveImage();
  }
}

// A catalogue entry's own limit that no one can play to gets the table's,
// with a log line; one that ran out is never the next run's limit.
TEST_F(ChallengeClockTest, AnUnplayableOwnLimitGetsTheTablesInstead) {
  struct Case {
    int own;
    int limit;
    bool logged;
  };
  const Case cases[] = {{-5, 45, true},      {3601, 45, true}, {INT_MAX, 45, true},
                        {INT_MIN, 45, true}, {1, 1, false},    {3600, 3600, false}};
  for (const Case& c : cases) {
    tests::LogCapture log;
    OpenChallenge("race", c.own);
    EXPECT_EQ(side_->timer, c.limit) << c.own;
    EXPECT_EQ(log.text().find("asks for") != std::string::npos, c.logged) << c.own << "\n" << log.text();
    controller_->SureToLeaveImage();
  }
  // Past the table with the count left at 0 (the player left as it ran out).
  PlayerPrefs::SetInt("Challenge", 20);
  side_->timer = 0;
  OpenChallenge("race");
  EXPECT_EQ(side_->timer, ChallengeClock::kLongestTableLimit);
}

TEST_F(ChallengeClockTest, TheCountTurnsRedAtTenAndTimeIsOverASecondAfterZero) {
  OpenChallenge("race");
  Start();
  EXPECT_FALSE(Shown(controller_->boardScreenParts.chalengePanel));
  EXPECT_TRUE(Shown(side_->timerPanel));
  EXPECT_EQ(Count(), "45");
  EXPECT_TRUE(White());
  EXPECT_FALSE(Shown(camera_->zoomTutorial)) << "the zoom tip makes way for the clock in its place";

  Wait(34.5);
  EXPECT_EQ(Count(), "11");
  EXPECT_TRUE(White()) << "11 is still white";
  Wait(1);
  EXPECT_EQ(Count(), "10");
  EXPECT_TRUE(Red()) << "10 is red";
  Wait(10);
  EXPECT_EQ(Count(), "0");
  EXPECT_FALSE(TimeOver()) << "0 is shown for its second";
  Wait(1);
  EXPECT_TRUE(TimeOver());
  EXPECT_FALSE(Clock().Running());
  EXPECT_EQ(side_->timer, 45) << "back at the limit";
  EXPECT_FALSE(side_->isGameDone);
  EXPECT_TRUE(Shown(side_->handlForEvents)) << "the board can still be painted";

  // Restarting from the time-over card shows the same limit, in white.
  controller_->ReplayGame();
  EXPECT_FALSE(TimeOver());
  Wait(0.3);
  Frame();
  EXPECT_TRUE(Clock().Running());
  EXPECT_EQ(Count(), "45");
  EXPECT_TRUE(White());
  EXPECT_EQ(side_->timeToCompleteInfoTxt->text(), "Complete image by 45 seconds");
}

TEST_F(ChallengeClockTest, WinningWithTimeLeftStopsTheClockWithoutTimeOver) {
  PlayerPrefs::SetInt("Challenge", 3);
  OpenChallenge("race");
  Start();
  Wait(95.5);  // 115 s limit: 20 shows
  ASSERT_EQ(Count(), "20");
  PaintEverything();
  Wait(1.1);
  EXPECT_FALSE(Clock().Running());
  EXPECT_EQ(Count(), "20") << "the count stops where it was";
  Wait(30);
  EXPECT_FALSE(TimeOver());
  EXPECT_EQ(side_->timer, 20) << "the clock keeps what was left";
  EXPECT_EQ(PlayerPrefs::GetInt("Challenge"), 4);
  EXPECT_TRUE(CUtils::GetBool("chalengeComplete_race", false));
  EXPECT_TRUE(Shown(controller_->completionParts.congratsTxtObj));
}

// The last seconds on the clock, 1 and 0, are still inside the limit: a win
// there is a win, and the game never also says the time is up.
TEST_F(ChallengeClockTest, WinningWhileOneOrZeroShowsIsAWinWithoutTimeOver) {
  for (const double at : {44.5, 45.5}) {
    SCOPED_TRACE(at);
    PlayerPrefs::SetInt("Challenge", 0);
    CUtils::SetBool("chalengeComplete_race", false);
    OpenChallenge("race");
    Start();
    Wait(at);
    ASSERT_EQ(Count(), at < 45 ? "1" : "0");
    PaintEverything();
    Wait(2);
    EXPECT_FALSE(TimeOver());
    EXPECT_FALSE(Clock().Running());
    EXPECT_EQ(PlayerPrefs::GetInt("Challenge"), 1);
    EXPECT_TRUE(Shown(controller_->completionParts.congratsTxtObj));
    controller_->OnMainBackClick();
    Frame();
  }
}

// A restart while the count runs (from the completion dialog, or a second
// tap on start) leaves exactly one clock taking seconds off.
TEST_F(ChallengeClockTest, ASecondRunNeverLeavesTwoClocksCounting) {
  OpenChallenge("race");
  Start();
  Wait(5.5);
  ASSERT_EQ(Count(), "40");
  controller_->ReplayGame();
  controller_->ReplayGame();  // twice, before the first rebuild
  Wait(0.35);
  EXPECT_EQ(Count(), "45");
  Wait(10);
  EXPECT_EQ(Count(), "35") << "one second a second";
  EXPECT_EQ(side_->timer, 35);

  // Won, then restarted at once: the won picture is an ordinary one now,
  // and no old routine goes on counting.
  PaintEverything();
  controller_->ReplayGame();
  Wait(3.5);
  EXPECT_FALSE(Clock().Running());
  EXPECT_FALSE(Shown(side_->timerPanel));
  EXPECT_EQ(side_->timer, 35);
}

TEST_F(ChallengeClockTest, LeavingStopsTheClockAndHidesItsPanels) {
  OpenChallenge("race");
  Start();
  Wait(3.5);
  controller_->OnMainBackClick();
  ASSERT_TRUE(Shown(controller_->boardScreenParts.wanttoLeaveImagePanel));
  controller_->CloseWantToLeaveImagePanel();
  Wait(1);
  EXPECT_EQ(Count(), "41") << "staying keeps the clock running";

  controller_->OnMainBackClick();
  controller_->SureToLeaveImage();
  EXPECT_FALSE(side_->timerPanel->activeSelf());
  EXPECT_FALSE(Clock().Running());
  EXPECT_FALSE(MainController::isReplay);

  // Out of time, then finished and left: the card does not wait for the next picture.
  scene_.Ready();
  OpenChallenge("race");
  Start();
  Wait(46.5);
  ASSERT_TRUE(TimeOver());
  PaintEverything();
  controller_->OnMainBackClick();
  EXPECT_FALSE(side_->timeIsOverPanel->activeSelf());
  EXPECT_FALSE(side_->timerPanel->activeSelf());
}

// The congratulation belongs to the challenge's dialog only.
TEST_F(ChallengeClockTest, TheCongratulationIsNotOnALaterDialog) {
  OpenChallenge("race");
  Start();
  PaintEverything();
  ASSERT_TRUE(controller_->completionParts.congratsTxtObj->activeSelf());
  controller_->OnMainBackClick();
  scene_.Ready();

  // A finished ordinary picture opened straight (--open): its dialog at once.
  PlayerPrefs::SetString("item_status_kite", "complete");
  Hand("kite", kPicture);
  ASSERT_TRUE(controller_->OpenPicture("kite", StateOfGame::coloredSprite, StateOfGame::noColoredSprite, nullptr));
  Frame(2);
  ASSERT_TRUE(Shown(controller_->completionParts.endDialog));
  EXPECT_FALSE(controller_->completionParts.congratsTxtObj->activeSelf());
}

}  // namespace
}  // namespace screens_test
