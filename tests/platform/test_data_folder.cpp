/*
 * Exercises DataFolder's path building, reads, writes, deletes and start-up sweep against real
 * files in a scratch folder. The fixture makes that folder the root before each test, and a later
 * SetRoot stands for the next start of the game, with FinishSweep called before the swept files
 * are checked. Failing writes are provoked with real obstacles: a folder in the way, a file used
 * as a folder, a file size limit and a kill. The last two run in forked children, so the test
 * process itself is neither limited nor killed. What then counts is that the old content reads
 * back and which temporary files are left.
 */
#include "platform/storage/data_folder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <span>
#include <thread>

#include "support/data_log_capture.h"
#include "support/data_scratch_folder.h"
#include "support/fifo_and_device_files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { DataFolder::SetRoot(folder_.path()); }

  // Looks in subfolders too and goes by the end of the name alone, so a folder with that suffix
  // would be listed as well.
  std::vector<fs::path> PartialFiles() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder_.path())) {
      if (entry.path().string().ends_with(DataFolder::kPartialSuffix)) found.push_back(entry.path());
    }
    return found;
  }

  std::string Read(const fs::path& path) const { return DataFolder::ReadText(path).value_or("<missing>"); }

  tests::ScratchFolder folder_;
};

TEST_F(DataFolderTest, WriteThenReadGivesTheSameBytes) {
  Bytes bytes(70000);
  // Multiplying by 31, an odd number, runs through all 256 byte values before the pattern repeats;
  // i = 9 gives 279, stored as 23.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 31);
  bytes[5] = 0;                                                       // binary data, not text
  const fs::path path = DataFolder::PathFor("cache/pictures/7.png");  // folders are created
  ASSERT_TRUE(DataFolder::WriteAll(path, bytes));
  EXPECT_TRUE(DataFolder::Exists(path));
  EXPECT_EQ(DataFolder::ReadAll(path), bytes);
  EXPECT_TRUE(PartialFiles().empty());
}

TEST_F(DataFolderTest, OverwriteReplacesTheWholeFile) {
  const fs::path path = DataFolder::PathFor("progress.json");
  ASSERT_TRUE(DataFolder::WriteAll(path, std::string_view("a much longer first version")));
  // Shorter than the first version on purpose: writing over the old bytes in place would leave
  // "shorth longer first version".
  ASSERT_TRUE(DataFolder::WriteAll(path, std::string_view("short")));
  EXPECT_EQ(Read(path), "short");
  // Empty content is still a write: the file must stay, with no bytes in it, rather than
  // disappear.
  ASSERT_TRUE(DataFolder::WriteAll(path, std::string_view("")));
  EXPECT_EQ(Read(path), "");
}

TEST_F(DataFolderTest, PathForJoinsSafeNamesOnly) {
  EXPECT_EQ(DataFolder::PathFor("progress.json"), folder_.path() / "progress.json");
  EXPECT_EQ(DataFolder::PathFor("cache/12.png"), folder_.path() / "cache" / "12.png");
  // The last name needs its explicit length of 3, because a plain literal would end at the zero
  // byte and become the harmless "a".
  const std::string_view unsafe[] = {
      "",       "..",       "../outside", "cache/../../outside",      "/etc/passwd", "a//b", "./a",
      "cache/", "a\\..\\b", "x.partial",  std::string_view("a\0b", 3)};
  for (std::string_view name : unsafe) {
    tests::LogCapture log;
    EXPECT_TRUE(DataFolder::PathFor(name).empty()) << name;
    EXPECT_EQ(log.lines().size(), 1u) << name;
  }
  // What an unsafe name gives is refused everywhere.
  tests::LogCapture log;
  // PathFor answers an unsafe name with an empty path, so the write and the read have to refuse
  // that empty path themselves.
  EXPECT_FALSE(DataFolder::WriteAll(DataFolder::PathFor("../escape"), std::string_view("x")));
  EXPECT_FALSE(DataFolder::ReadAll(DataFolder::PathFor("../escape")));
  EXPECT_FALSE(fs::exists(folder_.path().parent_path() / "escape"));
}

TEST_F(DataFolderTest, MissingFileReadsAsNothingWithOneLine) {
  tests::LogCapture log;
  EXPECT_FALSE(DataFolder::Exists(folder_ / "nope"));
  EXPECT_FALSE(DataFolder::ReadAll(folder_ / "nope"));
  // An assertion that stops the test, because the next line indexes the first entry. Exists must
  // add no line of its own, since the capture covers both calls.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("nope"), std::string::npos);
}

// Each is refused at once with one line saying why: a FIFO would block the
// open for ever and /dev/zero would grow the read until memory ran out.
TEST_F(DataFolderTest, OnlyARegularFileWithinTheCapIsRead) {
  tests::MakeFifo(folder_ / "fifo");
  tests::LinkToDevZero(folder_ / "zero");
  fs::create_symlink(folder_ / "fifo", folder_ / "link_to_fifo");
  fs::create_directories(folder_ / "folder");
  ASSERT_TRUE(DataFolder::WriteAll(folder_ / "big", std::string(2000, 'x')));
  const struct {
    const char* name;
    const char* why;
  } cases[] = {{"fifo", "not a regular file"},
               {"zero", "not a regular file"},
               {"link_to_fifo", "not a regular file"},
               {"folder", "not a regular file"},
               {"big", "2000 bytes, more than the 1000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tests::LogCapture log;
    // Starts with a value, so finding none afterwards shows that the read ran and gave nothing.
    std::optional<std::string> text = "not read";
    ASSERT_TRUE(
        tests::FinishesWithin([&] { text = DataFolder::ReadText(folder_ / c.name, 1000); }, 10, {folder_ / "fifo"}))
        << "the read blocked";
    EXPECT_FALSE(text);
    ASSERT_EQ(log.lines().size(), 1u) << log.text();
    EXPECT_NE(log.lines()[0].find(c.name), std::string::npos) << log.text();
    EXPECT_NE(log.lines()[0].find(c.why), std::string::npos) << log.text();
  }
  // The cap is inclusive: 2000 bytes pass a cap of 2000, while the same file was refused above
  // with 1000.
  EXPECT_EQ(DataFolder::ReadText(folder_ / "big", 2000).value_or("").size(), 2000u) << "at the cap it is read";
}

TEST_F(DataFolderTest, DeleteRemovesAndToleratesMissingFiles) {
  const fs::path path = folder_ / "old.json";
  ASSERT_TRUE(DataFolder::WriteAll(path, std::string_view("{}")));
  EXPECT_TRUE(DataFolder::Delete(path));
  EXPECT_FALSE(DataFolder::Exists(path));
  // Deleting a file that is already gone counts as success, so true means the file is absent, not
  // that this call removed it.
  EXPECT_TRUE(DataFolder::Delete(path));
}

TEST_F(DataFolderTest, FailedWriteKeepsTheOldTargetAndLeavesNoTemporaryFile) {
  // One way for a write to fail. `arrange` sets up the obstacle before the log capture begins, so
  // its own writes cannot disturb the count of one line, and `verify` checks that what was there
  // before is untouched.
  struct Case {
    const char* name;
    fs::path target;
    std::function<void()> arrange;
    std::function<void()> verify;
  };
  const fs::path saved = folder_ / "saved.json";
  const fs::path folderTarget = folder_ / "busy";
  const Case cases[] = {
      // The rename fails: the target is a folder that is not empty.
      {"rename over a folder", folderTarget,
       [&] {
         fs::create_directory(folderTarget);
         ASSERT_TRUE(DataFolder::WriteAll(folderTarget / "inside", std::string_view("kept")));
       },
       [&] { EXPECT_EQ(Read(folderTarget / "inside"), "kept"); }},
      // The temporary file cannot be created: its folder is a file.
      {"folder is a file", saved / "child.json",
       [&] { ASSERT_TRUE(DataFolder::WriteAll(saved, std::string_view("old"))); },
       [&] { EXPECT_EQ(Read(saved), "old"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    tests::LogCapture log;
    EXPECT_FALSE(DataFolder::WriteAll(c.target, std::string_view("new content")));
    EXPECT_EQ(log.lines().size(), 1u) << log.text();
    c.verify();
    EXPECT_TRUE(PartialFiles().empty());
  }
}

// Runs `child` in a forked process and returns its exit code (or -signal).
int RunInChild(const std::function<int()>& child) {
  const pid_t pid = ::fork();
  // _exit skips destructors and exit handlers, so the child neither deletes the scratch folder it
  // shares with the parent nor reports test results of its own.
  if (pid == 0) ::_exit(child());
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A signal comes back negative, as -9 for SIGKILL, and so cannot be mistaken for an exit code,
  // which is 0 to 255.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

TEST_F(DataFolderTest, FullDiskKeepsTheOldContent) {
  const fs::path path = folder_ / "progress.json";
  ASSERT_TRUE(DataFolder::WriteAll(path, std::string_view("old progress")));
  // A file size limit makes writes fail the way a full disk does.
  const int result = RunInChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    // The 1 MiB write below passes 4096 bytes early on. With SIGXFSZ ignored the system call then
    // returns an error instead of the signal ending the process. Both settings stay in the child.
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const bool written = DataFolder::WriteAll(path, Bytes(1 << 20, 'x'));
    // Zero stands for the refused write, the outcome wanted here; a child that died of a signal
    // would give a negative number and fail the check too.
    return written ? 1 : 0;
  });
  EXPECT_EQ(result, 0) << "the write should have failed";
  EXPECT_EQ(Read(path), "old progress");
  EXPECT_TRUE(PartialFiles().empty());
}

TEST_F(DataFolderTest, ProcessKilledMidWriteLeavesTheOldTarget) {
  const fs::path path = folder_ / "progress.json";
  ASSERT_TRUE(DataFolder::WriteAll(path, std::string_view("old progress")));
  // 256 MiB, built before the fork so that the child can start writing at once.
  const Bytes big(256u << 20, 'n');  // long enough to be caught while writing

  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(DataFolder::WriteAll(path, big) ? 0 : 1);
  // Kill the writer as soon as its temporary file appears.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool caughtWriting = false;
  // Polls every 50 microseconds, because the temporary file is there only while the write lasts.
  // The deadline keeps the loop from running for ever if the file never appears.
  while (!caughtWriting && std::chrono::steady_clock::now() < deadline) {
    caughtWriting = !PartialFiles().empty();
    if (!caughtWriting) std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  ::kill(pid, SIGKILL);
  // kill only sends the signal; waiting for the child makes sure that nothing is still writing
  // when the folder is examined.
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(caughtWriting);
  // A child that ended by itself has already replaced the target, so the checks below would say
  // nothing about an interrupted write.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer finished before it was killed";

  EXPECT_EQ(Read(path), "old progress");
  // The next start sweeps away what the killed writer left.
  EXPECT_FALSE(PartialFiles().empty());
  // The child had a process id of its own, so its leftover does not pass for a write of this
  // process, which the sweep would spare.
  DataFolder::SetRoot(folder_.path());
  DataFolder::FinishSweep();
  EXPECT_TRUE(PartialFiles().empty());
  EXPECT_EQ(Read(path), "old progress");
}

// Leftovers are swept in folders inside the data folder too; a folder named
// like one, the files beside them, whatever a link points to and the
// temporary files of this process's own writes stay.
TEST_F(DataFolderTest, StartSweepsLeftoversInsideButNotThroughLinksNorItsOwn) {
  tests::ScratchFolder outside;
  // A temporary name is the target's name, the process id, a number and the suffix: for process
  // 4321, "prefs.json.4321.1.partial".
  const std::string mine = "." + std::to_string(::getpid()) + ".1.partial";
  // "theirs.png.7.1.partial" has the full form of a leftover, so only its place behind the link
  // keeps it from being swept.
  const fs::path kept[] = {folder_ / "colorImage_fox.png",         folder_ / "works" / "fox.png",
                           folder_ / "odd.partial" / "inside.png", outside.path() / "theirs.png.7.1.partial",
                           folder_ / ("prefs.json" + mine),        folder_ / "works" / ("fox.png" + mine)};
  // Leftovers directly in the root, one folder down and two folders down, so a sweep that stops at
  // the first level fails.
  const fs::path swept[] = {folder_ / "prefs.json.12.3.partial", folder_ / "works" / "fox.png.12.4.partial",
                            folder_ / "works" / "deeper" / "a.png.9.9.partial"};
  // Spans give the two arrays, of six and three paths, one common type to loop over.
  for (const auto& group : {std::span<const fs::path>(kept), std::span<const fs::path>(swept)}) {
    for (const fs::path& file : group) {
      fs::create_directories(file.parent_path());
      std::ofstream(file) << "bytes";
    }
  }
  // Made before SetRoot, so the sweep meets the link on its way through the root.
  fs::create_directory_symlink(outside.path(), folder_ / "linked");
  DataFolder::SetRoot(folder_.path());
  DataFolder::FinishSweep();
  for (const fs::path& file : kept) EXPECT_TRUE(fs::exists(file)) << file;
  for (const fs::path& file : swept) EXPECT_FALSE(fs::exists(file)) << file;
}

}  // namespace
}  // namespace engine
