// Play scripts that press buttons by their object names through the game
// binary, and the scripts that name a button that cannot be pressed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/game_run.h"
#include "app/library_places.h"
#include "app/picture_cells.h"
#include "support/data_scratch_folder.h"

namespace {

using game_run::Play;
using game_run::StoredInt;
namespace at = library_places;

// The settings are opened by name; the switch is tapped where it lies.
const std::string kOpenSettingsAndMute = "press SettingsButton\nwait 0.3\n" + at::Tap(at::kSoundSwitch) + "wait 0.2\n";

TEST(PressBinary, PressingButtonsByNameLeavesTheBoardAndOpensTheSettings) {
  tests::ScratchFolder folder;
  auto run = Play(folder, "wait 0.5\npress backBttn\nwait 0.6\npress Accept\nwait 0.3\n" + kOpenSettingsAndMute,
                  {"--open", "fox"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(StoredInt(folder, "sound_enabled"), 0) << run.output;
}

TEST(PressBinary, AButtonThatCannotBePressedFailsTheScriptAtItsLine) {
  struct Case {
    std::string script;
    std::string says;
  };
  const Case cases[] = {
      {"wait 0.3\npress Nowhere\n", "script line 2: no active, pressable button named 'Nowhere'"},
      // The board's back button exists but is hidden while the library shows.
      {"wait 0.3\npress Accept\nwait 0.3\npress backBttn\n",
       "script line 4: no active, pressable button named 'backBttn'"},
      // The day's play button is on the Daily tab, not shown at start.
      {"wait 0.3\npress Accept\nwait 0.3\npress dailyPlayBttn\n",
       "script line 4: no active, pressable button named 'dailyPlayBttn'"},
      // Typing needs a field with the typing.
      {"wait 0.3\npress Accept\nwait 0.3\ntype fox\n", "script line 4: type: no text field has the focus"},
      {"wait 0.3\npress Accept\nwait 0.3\n" + kOpenSettingsAndMute + "press Switch\n",
       "script line 8: 3 active, pressable buttons are named 'Switch'"},
  };
  for (const Case& c : cases) {
    tests::ScratchFolder folder;
    const auto shot = folder / "after.png";
    auto run = Play(folder, c.script + "screenshot " + shot.string() + "\n");
    EXPECT_EQ(run.exitCode, 2) << c.says << "\n" << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(shot)) << "a step after the failed press ran: " << c.says;
  }
}

}  // namespace

namespace {

// The brush pressed by name, a cell held a moment, then a drag along a row:
// every cell of the selected number the finger passes is painted in the one
// gesture, its neighbours of that number under the stamps too, and no cell
// of another number is painted or marked.
TEST(PressBinary, ABrushDragPaintsEveryMatchingCellItPasses) {
  const picture_cells::Picture fox = picture_cells::Load("fox");
  // The row with the most cells of number 1, the palette's first choice.
  std::map<int, std::vector<picture_cells::Cell>> ones;
  for (const auto& c : fox.cells) {
    if (c.number == 1) ones[c.y].push_back(c);
  }
  auto row = std::max_element(ones.begin(), ones.end(),
                              [](const auto& a, const auto& b) { return a.second.size() < b.second.size(); });
  ASSERT_GE(row->second.size(), 4u);
  const auto& cells = row->second;  // left to right: columns are scanned in order

  tests::ScratchFolder folder;
  std::string script =
      "wait 0.5\npress brushBttn\nwait 0.2\ndown " + picture_cells::OnBoard(fox, cells.front()) + "\nwait 0.4\n";
  for (int x = cells.front().x; x <= cells.back().x; ++x) {
    picture_cells::Cell at = cells.front();
    at.x = x;
    script += "move " + picture_cells::OnBoard(fox, at) + "\nframes 2\n";
  }
  script += "up\nwait 0.5\nquit\n";
  auto run = Play(folder, script, {"--open", "fox"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string progress = game_run::Stored(folder, "game_progress_fox").value_or("");
  ASSERT_EQ(progress.size(), fox.cells.size()) << run.output;
  for (const auto& c : cells) EXPECT_EQ(progress[c.index], '1') << "cell " << c.x << ", " << c.y;
  // The stamps reach the rows above and below, where the finger never was.
  int beside = 0;
  for (const auto& c : fox.cells) {
    if (c.number == 1 && std::abs(c.y - row->first) == 1 && c.x > cells.front().x && c.x < cells.back().x) {
      EXPECT_EQ(progress[c.index], '1') << "cell " << c.x << ", " << c.y << " beside the drag";
      ++beside;
    }
  }
  EXPECT_GT(beside, 0) << "the row has no neighbours of its number to show the brush by";
  for (const auto& c : fox.cells) {
    if (c.number != 1) {
      EXPECT_EQ(progress[c.index], '0') << "cell " << c.x << ", " << c.y << " of " << c.number;
    }
  }
}

}  // namespace

namespace {

// On a desktop B presses the brush button and N the bomb button, each only
// while it is pressable: during the brush period N does nothing.
TEST(PressBinary, KeysBAndNPressTheToolButtonsWhenPressable) {
  tests::ScratchFolder folder;
  auto run = Play(folder, "wait 0.5\nkey b\nwait 1.5\nkey n\nwait 20\nkey n\nwait 0.5\nquit\n", {"--open", "fox"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Brush 20"), std::string::npos) << run.output;
  const size_t bomb = run.output.find("Bomb 1");
  ASSERT_NE(bomb, std::string::npos) << run.output;
  EXPECT_GT(bomb, run.output.find("Brush 0")) << "N during the brush period was ignored\n" << run.output;
}

}  // namespace
