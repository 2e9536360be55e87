/*
 * Starts other programs without blocking the game and can collect what they print. Start and Run
 * both go through Spawn, then leave the waiting to a detached thread. Run's thread reads the
 * output to its end, collects the exit code and posts both to the main thread queue. A false
 * return means nothing was started and no callback will come.
 */
#include "platform/device/desktop/process_launcher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/core/log.h"
#include "platform/loop/main_thread_queue.h"

extern char** environ;

namespace engine {
namespace {

// Output beyond 1 MiB is dropped, so an endless writer cannot fill the memory.
constexpr size_t kMaxOutputBytes = 1u << 20;

// -1 when it cannot start; `stdoutFd` (when >= 0) becomes the child's output.
pid_t Spawn(const std::vector<std::string>& argv, int stdoutFd) {
  if (argv.empty() || argv[0].empty()) {
    Log::Error("No program was given to start");
    return -1;
  }
  std::vector<char*> args;
  for (const std::string& arg : argv) {
    // A NUL would silently cut the argument short.
    if (arg.find('\0') != std::string::npos) {
      Log::Error("Refused to start " + argv[0] + ": an argument holds a NUL character");
      return -1;
    }
    // The array points into `argv`'s own strings, which must therefore outlive the spawn call.
    args.push_back(const_cast<char*>(arg.c_str()));
  }
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child reads an empty input instead of sharing the game's terminal.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
  pid_t pid = -1;
  // Searches PATH when the name has no slash, and returns the error number directly rather than
  // through errno.
  const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    Log::Warning("Could not start " + argv[0] + ": " + std::strerror(error));
    return -1;
  }
  return pid;
}

int WaitFor(pid_t pid) {
  int status = 0;
  // A signal can interrupt the wait, which is then simply repeated.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  // A program ended by a signal has no exit code and reports -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAllFrom(int fd) {
  std::string output;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    // Past the cap the pipe is still drained, so the program is not blocked.
    output.append(buffer, std::min(static_cast<size_t>(n), kMaxOutputBytes - output.size()));
  }
  return output;
}

}  // namespace

bool ProcessLauncher::Start(const std::vector<std::string>& argv) {
  const pid_t pid = Spawn(argv, -1);
  if (pid < 0) return false;
  // The child must be waited for, or it would stay a zombie until the game exits.
  std::thread([pid] { WaitFor(pid); }).detach();
  return true;
}

bool ProcessLauncher::Run(const std::vector<std::string>& argv, Finished finished) {
  int pipeFds[2];
  // Close-on-exec keeps the pipe out of other programs started meanwhile; the copy made by dup2 in
  // Spawn loses that flag, so the child's output survives.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    Log::Error("Could not start " + (argv.empty() ? std::string("a program") : argv[0]) +
               ": no pipe: " + std::strerror(errno));
    return false;
  }
  // The parent's write end is closed straight after this, since the reader sees the end of the
  // output only once no writer is left.
  const pid_t pid = Spawn(argv, pipeFds[1]);
  ::close(pipeFds[1]);
  if (pid < 0) {
    ::close(pipeFds[0]);
    return false;
  }
  std::thread([pid, readFd = pipeFds[0], finished = std::move(finished)]() mutable {
    // Read before waiting: a child with a full pipe blocks until someone reads, so waiting first
    // could last for ever.
    std::string output = ReadAllFrom(readFd);
    ::close(readFd);
    const int exitCode = WaitFor(pid);
    MainThreadQueue::Instance().Post([finished = std::move(finished), exitCode, output = std::move(output)]() mutable {
      if (finished) finished(exitCode, std::move(output));
    });
  }).detach();
  return true;
}

bool ProcessLauncher::IsOnPath(std::string_view program) {
  auto runnable = [](const std::string& path) {
    struct stat info {};
    // Directories can pass the X_OK test too, hence the check for a regular file.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
  };
  if (program.empty()) return false;
  // A name with a slash is a path already and is not looked up in PATH.
  if (program.find('/') != std::string_view::npos) return runnable(std::string(program));
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/bin:/bin";
  while (!dirs.empty()) {
    // For "/usr/bin:/bin" the first end is 8 and 9 characters are removed, leaving "/bin"; there
    // find() gives npos, cut to 4, and the list becomes empty.
    const size_t end = std::min(dirs.find(':'), dirs.size());
    const std::string_view dir = dirs.substr(0, end);
    if (!dir.empty() && runnable(std::string(dir) + "/" + std::string(program))) return true;
    dirs.remove_prefix(std::min(end + 1, dirs.size()));
  }
  return false;
}

}  // namespace engine
