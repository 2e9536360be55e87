#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/game_run.h"
#include "platform/image_codec.h"
#include "support/data_scratch_folder.h"

namespace {

struct RunResult {
  int exitCode = -1;
  std::string output;
};

// Runs the game binary headless with the given extra options and script.
RunResult Play(const tests::ScratchFolder& folder, const std::string& script, const std::string& extra = "") {
  const auto scriptPath = folder / "script.txt";
  std::ofstream(scriptPath) << script;
  const auto outputPath = folder / "output.txt";
  const std::string command = std::string(TESSERA_BINARY) + " --headless --data-dir '" + (folder / "data").string() +
                              "' --script '" + scriptPath.string() + "' " + extra + " > '" + outputPath.string() +
                              "' 2>&1";
  RunResult run;
  const int status = std::system(command.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(outputPath);
  run.output.assign(std::istreambuf_iterator<char>(in), {});
  return run;
}

using game_run::StoredInt;

// Where the settings panel puts things in a 540 x 960 window.
constexpr const char* kSoundSwitch = "443 160";
constexpr const char* kVibrationSwitch = "443 336";
constexpr const char* kShowMessages = "270 448";

TEST(GameBinary, SettingsSwitchesAreStoredAndShownAfterARestart) {
  tests::ScratchFolder folder;
  RunResult first = Play(folder, std::string("wait 0.3\ntap ") + kSoundSwitch + "\ntap " + kVibrationSwitch + "\nwait 0.2\n");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_EQ(StoredInt(folder, "sound_enabled"), 0);
  EXPECT_EQ(StoredInt(folder, "vibration_enabled"), 0);

  const auto shot = folder / "after_restart.png";
  RunResult second = Play(folder, "wait 0.3\nscreenshot " + shot.string() + "\n");
  ASSERT_EQ(second.exitCode, 0) << second.output;
  auto picture = engine::ImageCodec::DecodeFile(shot);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 540);
  EXPECT_EQ(picture->height(), 960);
  // Switch tracks show beside the knob: green on the left of an on switch,
  // grey on the right of an off one.
  auto at = [&](int x, int y) { return picture->GetPixel32(x, 960 - y); };
  const engine::Color32 music = at(410, 248), sound = at(476, 160), vibration = at(476, 336);
  EXPECT_GT(music.g, music.r + 60) << "music switch should be green";
  EXPECT_NEAR(sound.r, sound.g, 24) << "sound switch should be grey";
  EXPECT_LT(sound.g, 230) << "sound switch should be grey";
  EXPECT_NEAR(vibration.r, vibration.g, 24) << "vibration switch should be grey";
}

TEST(GameBinary, TheButtonQueuesTwoToastsShownOneAfterTheOther) {
  tests::ScratchFolder folder;
  const auto early = folder / "first.png", later = folder / "second.png", gone = folder / "gone.png";
  RunResult run = Play(folder, std::string("wait 0.3\ntap ") + kShowMessages + "\nwait 1\nscreenshot " + early.string() +
                             "\nwait 2.6\nscreenshot " + later.string() + "\nwait 3.5\nscreenshot " + gone.string() +
                             "\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  auto first = engine::ImageCodec::DecodeFile(early), second = engine::ImageCodec::DecodeFile(later),
       third = engine::ImageCodec::DecodeFile(gone);
  ASSERT_TRUE(first && second && third);
  // The toast's dark pill sits at the foot; the second message is wider than the first.
  auto dark = [](const engine::Texture& t, int x) { return t.GetPixel32(x, 960 - 885).r < 100; };
  EXPECT_TRUE(dark(*first, 270));
  EXPECT_FALSE(dark(*first, 60));
  EXPECT_TRUE(dark(*second, 60));
  EXPECT_FALSE(dark(*third, 270));
}

TEST(GameBinary, AWaitOfTwentySecondsRunsOnTheVirtualClock) {
  tests::ScratchFolder folder;
  RunResult run = Play(folder, "wait 20\nquit\nwait 1000\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(GameBinary, MistakesInTheCommandLineOrScriptAreReported) {
  tests::ScratchFolder folder;
  struct Case { std::string script; std::string extra; std::string says; };
  const Case cases[] = {
      {"wait 1\n", "--bogus", "unknown option --bogus"},
      {"wait 1\n", "--size 12", "--size wants"},
      {"wait\n", "", "script line 1: wait needs"},
      {"wait 1\njump 3 4\n", "", "script line 2: unknown step 'jump'"},
      {"tap 1 2 3\n", "", "script line 1: unexpected '3'"},
  };
  for (const Case& c : cases) {
    RunResult run = Play(folder, c.script, c.extra);
    EXPECT_EQ(run.exitCode, 2) << c.says;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
}

TEST(GameBinary, AnUnwritableDataFolderStillRunsAndSaysSo) {
  tests::ScratchFolder folder;
  std::ofstream(folder / "data") << "a file where the folder should be";
  RunResult run = Play(folder, "wait 0.2\ntap 443 160\nwait 0.2\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(run.output.empty());
}

}  // namespace
