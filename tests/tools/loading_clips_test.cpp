// The loading clips come from a committed tool, and it makes the same bytes
// the repository holds.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/data_scratch_folder.h"

// The environment of the test process, handed on unchanged to the spawned tool.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Gives the tool's exit code, or -1 both when it cannot be spawned and when a signal ends it.
int RunTool(const fs::path& out) {
  std::vector<std::string> args{std::string(TESSERA_BUILD_DIR) + "/tools/clips/tessera_clips", "--pictures",
                                std::string(TESSERA_SOURCE_DIR) + "/assets/pictures", "--out", out.string()};
  std::vector<char*> argv;
  // The pointers lead into the strings of args, so args must stay unchanged until the spawn; the
  // null after them ends the list.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(LoadingClips, TheToolMakesTheCommittedClipsByteForByte) {
  tests::ScratchFolder folder;
  ASSERT_EQ(RunTool(folder / "video"), 0);
  const fs::path committed = fs::path(TESSERA_SOURCE_DIR) / "assets" / "video";
  int clips = 0;
  for (const auto& entry : fs::directory_iterator(committed)) {
    SCOPED_TRACE(entry.path().filename().string());
    // A clip the tool did not make reads as an empty string, which differs from any committed clip
    // that has content.
    EXPECT_EQ(Bytes(folder / "video" / entry.path().filename()), Bytes(entry.path()));
    ++clips;
  }
  // Without this count an empty committed folder would pass with nothing compared.
  EXPECT_GE(clips, 3);
}

}  // namespace
