// Play scripts that press buttons by their object names through the game
// binary, and the scripts that name a button that cannot be pressed.
#include <gtest/gtest.h>

#include <string>

#include "app/game_run.h"
#include "app/library_places.h"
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
      // The daily tab is shown but not pressable yet.
      {"wait 0.3\npress Accept\nwait 0.3\npress DailyTab\n",
       "script line 4: no active, pressable button named 'DailyTab'"},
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
