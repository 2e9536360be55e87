/*
 * Starts real programs through ProcessLauncher and checks what comes back. Run hands the exit code
 * and output to a callback while engine frames run, so the fixture owns an engine and keeps it
 * turning until the result is in. Start has no callback, so its effect is looked for on disk. Both
 * return false at once for a command that cannot start.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/device/desktop/process_launcher.h"
#include "platform/test_device_support.h"
#include "support/data_log_capture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class ProcessLauncherTest : public ::testing::Test {
 protected:
  struct Result {
    int exitCode;
    std::string output;
  };

  // Gives nullopt when the launch is refused. Otherwise the callback fills the local result during
  // the frames run here, so the wait must come before the return.
  std::optional<Result> RunToEnd(const std::vector<std::string>& argv) {
    std::optional<Result> result;
    if (!ProcessLauncher::Run(argv, [&](int code, std::string out) { result = Result{code, std::move(out)}; })) {
      return std::nullopt;
    }
    EXPECT_TRUE(tests::RunFramesUntil(engine_, [&] { return result.has_value(); }));
    return result;
  }

  Engine engine_{EngineOptions{.headless = true, .virtualClock = true}};
};

// Whatever a shell would read as syntax reaches the program as plain text,
// each argument whole, the empty one included.
TEST_F(ProcessLauncherTest, EveryArgumentArrivesWholeAndUninterpreted) {
  const std::vector<std::string> tricky = {"a b", "c;d", "'e\"", "$(id)", "`id`", "| cat", "*", "--help", "", "x\ny"};
  // The doubled backslash leaves the \n for printf itself to expand. printf repeats its format for
  // each further argument, so "a b" prints as [a b] on its own line and the empty argument still
  // shows as [].
  std::vector<std::string> argv = {"printf", "[%s]\\n"};
  argv.insert(argv.end(), tricky.begin(), tricky.end());
  std::string expected;
  for (const std::string& arg : tricky) expected += "[" + arg + "]\n";
  const auto result = RunToEnd(argv);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->exitCode, 0);
  EXPECT_EQ(result->output, expected);
}

TEST_F(ProcessLauncherTest, StartDoesNotWaitAndRunsNoShell) {
  tests::ScratchFolder folder;
  // A shell would break this name at the quote, the semicolon and the $( ), and no file would
  // appear under the whole name.
  const fs::path target = folder / "it's; touch pwned $(touch pwned2)";
  ASSERT_TRUE(ProcessLauncher::Start({"touch", target.string()}));
  EXPECT_TRUE(tests::RunFramesUntil(engine_, [&] { return fs::exists(target); }));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST_F(ProcessLauncherTest, ExitCodesComeBack) {
  EXPECT_EQ(RunToEnd({"true"})->exitCode, 0);
  EXPECT_EQ(RunToEnd({"false"})->exitCode, 1);
  // Here sh is the program asked for, and it expands $$ to its own process id. Ended by a signal,
  // it has no exit code, and -1 is reported instead.
  EXPECT_EQ(RunToEnd({"sh", "-c", "kill -9 $$"})->exitCode, -1);
}

TEST_F(ProcessLauncherTest, WhatCannotStartIsRefusedWithALogLine) {
  // The length 3 keeps the zero byte inside the last string; without it the string would stop at
  // "a". A program's arguments end at a zero byte, so this one could not be passed whole.
  const std::vector<std::vector<std::string>> refused = {
      {}, {""}, {"tessera-no-such-program"}, {"printf", std::string("a\0b", 3)}};
  for (const auto& argv : refused) {
    SCOPED_TRACE(argv.empty() ? "(nothing)" : argv[0]);
    tests::LogCapture log;
    EXPECT_FALSE(ProcessLauncher::Start(argv));
    EXPECT_FALSE(ProcessLauncher::Run(argv, [](int, std::string) { ADD_FAILURE() << "ran"; }));
    // One line from Start and one from Run.
    EXPECT_EQ(log.lines().size(), 2u) << log.text();
  }
  // Gives a callback queued by mistake the frames it needs to run and fail the test.
  engine_.RunFrames(2);
}

TEST_F(ProcessLauncherTest, FindsProgramsOnThePath) {
  EXPECT_TRUE(ProcessLauncher::IsOnPath("sh"));
  EXPECT_TRUE(ProcessLauncher::IsOnPath("/bin/sh"));
  EXPECT_FALSE(ProcessLauncher::IsOnPath("tessera-no-such-program"));
  EXPECT_FALSE(ProcessLauncher::IsOnPath("/etc"));  // a folder is not a program
  EXPECT_FALSE(ProcessLauncher::IsOnPath(""));
}

}  // namespace
}  // namespace engine
