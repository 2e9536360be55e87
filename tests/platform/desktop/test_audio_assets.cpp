#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>

#include "platform/audio/audio_clip.h"
#include "platform/device/desktop/process_launcher.h"
#include "platform/test_device_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = TESSERA_SOURCE_DIR;

std::vector<fs::path> FilesUnder(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder));
  }
  std::sort(files.begin(), files.end());
  return files;
}

struct ToolRun {
  int exitCode = -1;
  std::string output;
};

ToolRun RunTool(Engine& engine, const std::vector<std::string>& argv) {
  std::optional<ToolRun> run;
  EXPECT_TRUE(ProcessLauncher::Run(argv, [&](int code, std::string text) { run = ToolRun{code, std::move(text)}; }));
  EXPECT_TRUE(tests::RunFramesUntil(
      engine, [&] { return run.has_value(); }, 120));
  return run.value_or(ToolRun{});
}

// The committed sounds and music are exactly what the generator makes while
// sox and the Vorbis encoder are the versions tools/versions.txt records.
// With others the bytes may differ; then every clip the generator makes must
// still load and last as long as the committed one. Returns the packages
// that differ (empty when the bytes were compared).
std::string ExpectTheGeneratorsClips() {
  Engine engine(EngineOptions{.headless = true, .virtualClock = true});
  const ToolRun versions = RunTool(engine, {"python3", (kSource / "tools/tool_versions.py").string(), "sounds"});
  EXPECT_TRUE(versions.exitCode == 0 || versions.exitCode == 1) << versions.output;
  const std::string differing = versions.exitCode == 1 ? versions.output : "";
  std::istringstream lines(differing);
  for (std::string line; std::getline(lines, line);) {
    std::cout << "sounds: " << line << "; its clips are checked, not compared byte for byte\n";
  }

  tests::ScratchFolder out;
  const ToolRun made =
      RunTool(engine, {"python3", (kSource / "tools/sounds/make_sounds.py").string(), "--out", out.path().string()});
  EXPECT_EQ(made.exitCode, 0) << made.output;

  std::vector<fs::path> committed;
  for (const char* folder : {"music", "sounds"}) {
    for (const fs::path& file : FilesUnder(kSource / "assets" / folder)) committed.push_back(folder / file);
  }
  EXPECT_EQ(FilesUnder(out.path()), committed);
  for (const fs::path& file : committed) {
    if (differing.empty()) {
      EXPECT_EQ(tests::ReadFile(out / file.string()), tests::ReadFile(kSource / "assets" / file)) << file;
      continue;
    }
    const auto clip = AudioClip::Load(out / file.string());
    const auto before = AudioClip::Load(kSource / "assets" / file);
    EXPECT_TRUE(clip && before) << file;
    if (clip && before) {
      EXPECT_NEAR(clip->length(), before->length(), 0.02 * before->length()) << file;
    }
  }
  return differing;
}

TEST(AudioAssetsTest, TheGeneratorMakesTheCommittedClipsByteForByte) { ExpectTheGeneratorsClips(); }

// A sox other than the recorded one, faked by a record that names another version.
TEST(AudioAssetsTest, WithAnotherSoxTheClipsAreCheckedAndTheVersionNamed) {
  tests::ScratchFolder folder;
  std::string record = tests::ReadFile(kSource / "tools/versions.txt");
  const auto at = record.find("\nsox ");
  ASSERT_NE(at, std::string::npos);
  const auto version = record.find_first_not_of(' ', at + 5);
  record.replace(version, record.find(' ', version) - version, "0~old");
  const fs::path fake = folder / "versions.txt";
  std::ofstream(fake) << record;
  setenv("TESSERA_TOOL_VERSIONS", fake.c_str(), 1);
  const std::string differing = ExpectTheGeneratorsClips();
  unsetenv("TESSERA_TOOL_VERSIONS");
  EXPECT_NE(differing.find("sox: the assets were made with 0~old, installed is "), std::string::npos) << differing;
  EXPECT_EQ(differing.find("libvorbisenc2"), std::string::npos) << differing;
}

}  // namespace
}  // namespace engine
