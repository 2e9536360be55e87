// The game binary as a player starts it: the settings panel of the library's
// header, the virtual clock, mistakes on the command line, an unusable data
// folder.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_run.h"
#include "app/library_places.h"
#include "platform/images/image_codec.h"
#include "support/data_scratch_folder.h"
#include "support/fifo_and_device_files.h"

namespace {

using game_run::Play;
using game_run::StoredInt;
namespace at = library_places;

// Both runs share one scratch folder, so the restarted game can only know the switch positions
// from what the first run stored there. The second script does not accept the privacy question
// again, because that answer was given in the first run.
TEST(GameBinary, SettingsSwitchesAreStoredAndShownAfterARestart) {
  tests::ScratchFolder folder;
  auto first = Play(folder, at::AcceptPrivacy() + at::Tap(at::kSettingsButton) + "wait 0.3\n" +
                                at::Tap(at::kSoundSwitch) + at::Tap(at::kVibrationSwitch) + "wait 0.2\n");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_EQ(StoredInt(folder, "sound_enabled"), 0);
  EXPECT_EQ(StoredInt(folder, "vibration_enabled"), 0);

  const auto shot = folder / "after_restart.png";
  auto second =
      Play(folder, "wait 0.3\n" + at::Tap(at::kSettingsButton) + "wait 0.3\nscreenshot " + shot.string() + "\n");
  ASSERT_EQ(second.exitCode, 0) << second.output;
  auto picture = engine::ImageCodec::DecodeFile(shot);
  ASSERT_TRUE(picture);
  // The sampling below relies on this exact window size: the places are window pixels, and 960 is
  // used to flip the rows.
  EXPECT_EQ(picture->width(), 540);
  EXPECT_EQ(picture->height(), 960);
  // Switch tracks show beside the knob: green on the left of an on switch,
  // grey on the right of an off one.
  auto pixel = [&](engine::Vec2 p, float dx) {
    // Places are measured from the top of the window while GetPixel32 counts rows from the bottom,
    // so a place at y 200 is read from row 760.
    return picture->GetPixel32(static_cast<int>(p.x + dx), 960 - static_cast<int>(p.y));
  };
  const engine::Color32 music = pixel(at::kMusicSwitch, -33), sound = pixel(at::kSoundSwitch, 33),
                        vibration = pixel(at::kVibrationSwitch, 33);
  EXPECT_GT(music.g, music.r + 60) << "music switch should be green";
  EXPECT_NEAR(sound.r, sound.g, 24) << "sound switch should be grey";
  // Near-equal red and green would also describe a white pixel, so this upper bound tells the grey
  // track from a white one.
  EXPECT_LT(sound.g, 230) << "sound switch should be grey";
  EXPECT_NEAR(vibration.r, vibration.g, 24) << "vibration switch should be grey";
}

TEST(GameBinary, AWaitOfTwentySecondsRunsOnTheVirtualClock) {
  tests::ScratchFolder folder;
  // The clock is virtual, so the twenty seconds do not have to pass in real time. The step after
  // quit would add a thousand more if the script went on.
  auto run = Play(folder, "wait 20\nquit\nwait 1000\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

// Headless, only the frames a screenshot asks for are drawn; every step of
// the script is a tick.
TEST(GameBinary, StatsLineCountsTheFramesDrawnAndTheTicks) {
  tests::ScratchFolder folder;
  const auto shot = (folder / "a.png").string();
  auto run = Play(folder, "frames 9\nscreenshot " + shot + "\nframes 5\nscreenshot " + shot + "\nquit\n", {"--stats"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const size_t at = run.output.find("stats: ");
  ASSERT_NE(at, std::string::npos) << run.output;
  std::istringstream line(run.output.substr(at + 7, run.output.find('\n', at) - at - 7));
  std::vector<std::string> keys;
  std::map<std::string, double> values;
  for (std::string item; line >> item;) {
    const size_t equals = item.find('=');
    ASSERT_NE(equals, std::string::npos) << item;
    keys.push_back(item.substr(0, equals));
    values[keys.back()] = std::stod(item.substr(equals + 1));
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"frames_drawn", "ticks", "p50_ms", "p95_ms", "max_ms", "cpu_s"}));
  EXPECT_EQ(values["frames_drawn"], 2);
  EXPECT_GE(values["ticks"], 14);
  EXPECT_GT(values["cpu_s"], 0);
  EXPECT_EQ(Play(folder, "quit\n").output.find("stats:"), std::string::npos) << "only when asked";
}

TEST(GameBinary, MistakesInTheCommandLineOrScriptAreReported) {
  tests::ScratchFolder folder;
  struct Case {
    std::string script;
    std::vector<std::string> extra;
    std::string says;
  };
  const Case cases[] = {
      {"wait 1\n", {"--bogus"}, "unknown option --bogus"},
      {"wait 1\n", {"--size", "12"}, "--size wants"},
      {"wait\n", {}, "script line 1: wait needs"},
      {"wait 1\njump 3 4\n", {}, "script line 2: unknown step 'jump'"},
      {"tap 1 2 3\n", {}, "script line 1: unexpected '3'"},
  };
  for (const Case& c : cases) {
    auto run = Play(folder, c.script, c.extra);
    EXPECT_EQ(run.exitCode, 2) << c.says;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
}

TEST(GameBinary, AnUnwritableDataFolderStillRunsAndSaysSo) {
  tests::ScratchFolder folder;
  // A plain file under the folder's name blocks it even for root, whom permission bits would not
  // stop. The temporary stream closes at the end of this statement, so the file is complete before
  // the game starts.
  std::ofstream(folder / "data") << "a file where the folder should be";
  auto run =
      Play(folder, at::AcceptPrivacy() + at::Tap(at::kSettingsButton) + at::Tap(at::kSoundSwitch) + "wait 0.2\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(run.output.empty());
}

// A FIFO or a link to /dev/zero where the game keeps its reminders and a
// cached picture: each read is refused at once with a line saying why, the
// reminders are written afresh, and the game runs on.
TEST(GameBinary, SpecialFilesInTheDataFolderNeitherHangNorEndTheGame) {
  namespace fs = std::filesystem;
  tests::ScratchFolder folder;
  const fs::path data = folder / "data";
  fs::create_directories(data);
  tests::MakeFifo(data / "notifications.json");
  tests::LinkToDevZero(data / "colorImage_zz.png");
  tests::MakeFifo(data / "grayImage_zz.png");
  game_run::Result run;
  ASSERT_TRUE(tests::FinishesWithin(
      [&] {
        run = Play(folder, "wait 0.5\nquit\n", {"--open", "zz"});
      },
      60, {data / "notifications.json", data / "grayImage_zz.png"}))
      << "the game blocked on a FIFO";
  EXPECT_EQ(run.exitCode, 0) << run.output;
  for (const char* file : {"notifications.json", "colorImage_zz.png", "grayImage_zz.png"}) {
    std::istringstream lines(run.output);
    bool said = false;
    for (std::string line; std::getline(lines, line);) {
      said = said || (line.find(file) != std::string::npos && line.find("not a regular file") != std::string::npos);
    }
    EXPECT_TRUE(said) << file << "\n" << run.output;
  }
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data / "notifications.json"))) << "the reminders are kept again";
}

// A clone in a folder only its owner may enter (a home folder, /root): the
// runs that give up root still start the game.
TEST(GameBinary, ARunWithoutRootStartsWhenTheCloneSitsInAPrivateFolder) {
  tests::ScratchFolder folder, clone;
  namespace fs = std::filesystem;
  fs::permissions(clone.path(), fs::perms::owner_all);
  fs::create_directories(clone / "build");
  fs::copy(TESSERA_BINARY, clone / "build" / "tessera");
  fs::permissions(folder.path(), fs::perms::all);  // the data folder's parent is open to the child
  auto run = game_run::PlayWithoutRoot(folder, "wait 0.2\nquit\n", {}, (clone / "build" / "tessera").string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
