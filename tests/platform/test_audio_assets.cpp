/*
 * Runs the sound generator script with python3 into a scratch folder, then compares its output
 * with the committed assets, first the list of files and then their bytes. The engine runs frames
 * until the launcher's callback has stored the exit code, so nothing is compared before the script
 * has ended.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/process_launcher.h"
#include "test_device_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Directory iteration has no fixed order, so the relative paths are sorted to make two lists
// comparable element by element.
std::vector<fs::path> FilesUnder(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder));
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The committed sounds and music are exactly what the generator makes.
TEST(AudioAssetsTest, TheGeneratorMakesTheCommittedClipsByteForByte) {
  Engine engine(EngineOptions{.headless = true, .virtualClock = true});
  tests::ScratchFolder out;
  const fs::path source = TESSERA_SOURCE_DIR;
  std::optional<int> exitCode;
  std::string output;
  ASSERT_TRUE(
      ProcessLauncher::Run({"python3", (source / "tools/sounds/make_sounds.py").string(), "--out", out.path().string()},
                           [&](int code, std::string text) { exitCode = code, output = std::move(text); }));
  ASSERT_TRUE(tests::RunFramesUntil(
      engine, [&] { return exitCode.has_value(); }, 120));
  ASSERT_EQ(*exitCode, 0) << output;

  std::vector<fs::path> committed;
  // The folders are named in sorted order, which keeps the joined list in the order FilesUnder
  // gives for the whole output folder.
  for (const char* folder : {"music", "sounds"}) {
    for (const fs::path& file : FilesUnder(source / "assets" / folder)) committed.push_back(folder / file);
  }
  ASSERT_EQ(FilesUnder(out.path()), committed);
  for (const fs::path& file : committed) {
    EXPECT_EQ(tests::ReadFile(out / file.string()), tests::ReadFile(source / "assets" / file)) << file;
  }
}

}  // namespace
}  // namespace engine
