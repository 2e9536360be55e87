// Challenges played through the game binary: the challenge page, the start
// panel, a picture painted against the clock, the next challenge revealed;
// a run that runs out of time; the command line's --open of a challenge,
// built in and from the catalogue.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/game_run.h"
#include "app/library_places.h"
#include "app/picture_cells.h"
#include "platform/images/image_codec.h"
#include "platform/images/texture.h"
#include "store/demo_store.h"
#include "support/data_scratch_folder.h"

namespace {

namespace fs = std::filesystem;
namespace at = library_places;
using game_run::Play;
using game_run::Screenshots;
using game_run::Stored;
using game_run::StoredInt;

// The page row scrolled to its end, then the challenge page's button.
const std::string kToChallengePage =
    "drag 500 195 20 195 0.3\nwait 1\ndrag 500 195 20 195 0.3\nwait 1\npress Page10\nwait 0.5\n";
// The first and second tiles of a page (the finished picture's level-up
// notice has gone 3 s after the return).
const std::string kFirstTile = "tap 90 317\n";
const std::string kSecondTile = "tap 270 317\n";

std::string Shoot(const fs::path& path) { return "screenshot " + path.string() + "\n"; }

// Taps every cell, number by number, so the palette never waits.
std::string PaintAll(const std::string& name) {
  const picture_cells::Picture picture = picture_cells::Load(name);
  std::string script;
  for (const auto& c : picture.InPaintingOrder()) script += "tap " + picture_cells::OnBoard(picture, c) + "\n";
  return script;
}

int Count(const engine::Texture& shot, int left, int top, int width, int height, bool (*match)(engine::Color32)) {
  int n = 0;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) n += match(shot.GetPixel32(x, shot.height() - 1 - y));
  }
  return n;
}
bool Coral(engine::Color32 c) { return c.r > 220 && c.g < 120 && c.b > 60 && c.b < 140; }
bool Red(engine::Color32 c) { return c.r > 220 && c.g < 110 && c.b < 120; }
bool White(engine::Color32 c) { return c.r > 240 && c.g > 240 && c.b > 240; }

TEST(ChallengeBinary, AChallengeWonAgainstTheClockRevealsTheNext) {
  tests::ScratchFolder folder;
  const fs::path page = Screenshots() / "challenge_page.png", start = Screenshots() / "challenge_start.png",
                 clock = Screenshots() / "challenge_clock.png", won = Screenshots() / "challenge_won.png",
                 next = Screenshots() / "challenge_next_revealed.png";
  const std::string script = at::AcceptPrivacy() + kToChallengePage + Shoot(page) + kFirstTile + "wait 0.6\n" +
                             Shoot(start) + "press startChallengeBttn\nwait 1.5\n" + Shoot(clock) +
                             PaintAll("tractor") + "wait 2.5\n" + Shoot(won) + "press backBttn\nwait 3.5\n" +
                             Shoot(next) + kSecondTile + "wait 0.6\n" + "press startChallengeBttn\nwait 0.5\nquit\n";
  auto run = Play(folder, script);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Stored(folder, "item_status_tractor").value_or(""), "complete") << run.output;
  EXPECT_EQ(StoredInt(folder, "Challenge"), 1);
  EXPECT_EQ(StoredInt(folder, "chalengeComplete_tractor"), 1);
  // The second challenge opened from the page as a challenge: its start button was pressed.
  EXPECT_NE(Stored(folder, "mywork_items").value_or("").find("tractor"), std::string::npos);

  auto first = engine::ImageCodec::DecodeFile(page), after = engine::ImageCodec::DecodeFile(next);
  auto dialog = engine::ImageCodec::DecodeFile(won);
  ASSERT_TRUE(first && after && dialog);
  // The first visit: one tile with its coral limit pill under its picture, the second cell empty.
  EXPECT_GT(Count(*first, 60, 366, 60, 24, Coral), 200) << "the first tile's limit";
  EXPECT_LT(Count(*first, 190, 240, 160, 160, [](engine::Color32 c) { return c.r < 200; }), 50) << "no second tile";
  // Back from the win: the second tile shows with its badge and limit.
  EXPECT_GT(Count(*after, 190, 240, 160, 160, [](engine::Color32 c) { return c.r < 200; }), 500);
  EXPECT_GT(Count(*after, 240, 366, 60, 24, Coral), 200) << "the second tile's limit";
  EXPECT_LT(Count(*after, 60, 366, 60, 24, Coral), 50) << "the won tile lost its badge and limit";
  // The dialog's congratulation line in coral under the photo.
  EXPECT_GT(Count(*dialog, 60, 615, 420, 45, Coral), 100);
}

TEST(ChallengeBinary, RunningOutOfTimeShowsTheTimeOverCardAndARestartCountsAgain) {
  tests::ScratchFolder folder;
  const fs::path red = Screenshots() / "challenge_clock_red.png", over = Screenshots() / "challenge_time_over.png",
                 again = Screenshots() / "challenge_restarted.png";
  // The time-over card's buttons can be pressed only once it shows.
  const std::string start =
      at::AcceptPrivacy() + kToChallengePage + kFirstTile + "wait 0.6\npress startChallengeBttn\n";
  auto early = Play(folder, start + "wait 44\npress timeOverRestartBttn\n");
  EXPECT_EQ(early.exitCode, 2) << "no time-over card at 44 s\n" << early.output;

  tests::ScratchFolder other;
  auto run = Play(other, start + "wait 38\n" + Shoot(red) + "wait 9\n" + Shoot(over) +
                             "press timeOverRestartBttn\nwait 1.5\n" + Shoot(again) +
                             "press backBttn\nwait 0.3\npress Leave\nwait 0.5\nquit\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(StoredInt(other, "Challenge"), 0) << "nothing was won";
  EXPECT_FALSE(Stored(other, "chalengeComplete_tractor"));

  auto redShot = engine::ImageCodec::DecodeFile(red), againShot = engine::ImageCodec::DecodeFile(again);
  ASSERT_TRUE(redShot && againShot);
  // The count under the top bar, at the left: red digits for the last ten seconds, white after the restart.
  EXPECT_GT(Count(*redShot, 90, 100, 90, 65, Red), 150);
  EXPECT_GT(Count(*againShot, 90, 100, 90, 65, White), 150);
  EXPECT_LT(Count(*againShot, 90, 100, 90, 65, Red), 20);
}

// --open of a challenge opens it through its tile: the start panel first.
TEST(ChallengeBinary, OpeningAChallengeFromTheCommandLinePlaysItAsAChallenge) {
  tests::ScratchFolder folder;
  auto run = Play(folder, "wait 0.5\npress startChallengeBttn\nwait 46.5\npress timeOverLeaveBttn\nwait 0.5\nquit\n",
                  {"--open", "tractor"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(StoredInt(folder, "Challenge"), 0) << "the challenge page counted what is open";
  EXPECT_FALSE(Stored(folder, "item_status_tractor")) << "the leave saved nothing painted";

  // A won challenge opens as an ordinary picture: no start panel.
  auto won = Play(folder, "wait 0.5\npress startChallengeBttn\n", {"--open", "tractor"});
  ASSERT_EQ(won.exitCode, 0) << "still a challenge: not won yet\n" << won.output;
  tests::ScratchFolder winner;
  auto win = Play(winner, "wait 0.5\npress startChallengeBttn\nwait 0.5\n" + PaintAll("tractor") + "wait 1\nquit\n",
                  {"--open", "tractor"});
  ASSERT_EQ(win.exitCode, 0) << win.output;
  ASSERT_EQ(StoredInt(winner, "chalengeComplete_tractor"), 1) << win.output;
  auto reopened = Play(winner, "wait 0.5\npress startChallengeBttn\n", {"--open", "tractor"});
  EXPECT_EQ(reopened.exitCode, 2) << reopened.output;
}

// The demo catalogue's challenges, cached by a first run, play through
// --open too, with their own limit: the taxi gives 90 seconds.
TEST(ChallengeBinary, ACatalogueChallengeKeepsItsOwnLimit) {
  const std::string key = "challenge-key";
  tessera::store::DemoStore store(fs::path(TESSERA_SOURCE_DIR) / "assets" / "store", key);
  ASSERT_TRUE(store.Start(0));
  setenv("TESSERA_STORE_KEY", key.c_str(), 1);
  tests::ScratchFolder folder;
  const auto config = game_run::ConfigFor(folder.path(), store.CatalogueUrl());
  auto fetch = Play(folder, at::AcceptPrivacy() + "wait 300\nquit\n", config);
  store.Stop();
  unsetenv("TESSERA_STORE_KEY");
  ASSERT_EQ(fetch.exitCode, 0) << fetch.output;
  ASSERT_TRUE(fs::exists(folder / "data" / "colorImage_taxi.png")) << fetch.output;

  std::vector<std::string> options = config;
  options.insert(options.end(), {"--open", "taxi"});
  const std::string start = "network off\nwait 0.5\npress startChallengeBttn\n";
  auto early = Play(folder, start + "wait 60\npress timeOverLeaveBttn\n", options);
  EXPECT_EQ(early.exitCode, 2) << "the taxi's 90 s are not over at 60\n" << early.output;
  auto late = Play(folder, start + "wait 91.5\npress timeOverLeaveBttn\nwait 0.5\nquit\n", options);
  EXPECT_EQ(late.exitCode, 0) << late.output;
}

// After "Time is up!" the card can be put away and the board finished, as a
// plain picture: no "Challenge won!", no counter, no next challenge.
TEST(ChallengeBinary, APictureFinishedAfterTheTimeIsUpIsNoWin) {
  tests::ScratchFolder folder;
  const fs::path over = Screenshots() / "challenge_finished_late.png";
  auto run = Play(folder,
                  "wait 0.5\npress startChallengeBttn\nwait 47\npress closeTimeOverBttn\n" + PaintAll("tractor") +
                      "wait 1.5\n" + Shoot(over) + "quit\n",
                  {"--open", "tractor"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Stored(folder, "item_status_tractor").value_or(""), "complete") << "the picture itself is finished";
  EXPECT_EQ(StoredInt(folder, "Challenge"), 0);
  EXPECT_FALSE(Stored(folder, "chalengeComplete_tractor"));
  auto dialog = engine::ImageCodec::DecodeFile(over);
  ASSERT_TRUE(dialog);
  EXPECT_LT(Count(*dialog, 60, 615, 420, 45, Coral), 20) << "no congratulation line";
}

// A minute in the background costs the player nothing: the clock waits.
TEST(ChallengeBinary, AChallengeWithAPauseInTheMiddleIsStillWon) {
  tests::ScratchFolder folder;
  const fs::path resumed = Screenshots() / "challenge_after_pause.png";
  auto run = Play(folder,
                  "wait 0.5\npress startChallengeBttn\nwait 5\npause\nwait 60\nresume\nwait 0.5\n" + Shoot(resumed) +
                      PaintAll("tractor") + "wait 1.5\nquit\n",
                  {"--open", "tractor"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(StoredInt(folder, "Challenge"), 1) << run.output;
  EXPECT_EQ(StoredInt(folder, "chalengeComplete_tractor"), 1);
}

}  // namespace
