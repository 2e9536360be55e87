#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Starts desktop programs with an argument vector, never through a shell, so
// no text handed to them (an address, a file name) can change what runs.
// Standard input is /dev/null; every child is waited for on a worker thread.
class ProcessLauncher {
 public:
  using Finished = std::function<void(int exitCode, std::string output)>;

  // Starts argv[0], looked up on PATH, with exactly these arguments, and does
  // not wait. False, with one log line, when it cannot start.
  static bool Start(const std::vector<std::string>& argv);
  // As Start, and collects what the program writes to its standard output
  // (up to 1 MiB). `finished` runs on the main thread once it has exited;
  // the exit code is -1 when it was killed by a signal.
  static bool Run(const std::vector<std::string>& argv, Finished finished);
  static bool IsOnPath(std::string_view program);
};

}  // namespace engine
