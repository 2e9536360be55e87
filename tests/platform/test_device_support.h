#pragma once
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/loop/engine.h"
#include "support/data_scratch_folder.h"

namespace tests {

// Runs frames until `done` holds; false when real time runs out first (a
// child process is real, whatever the engine's clock does).
inline bool RunFramesUntil(engine::Engine& engine, const std::function<bool()>& done, int limitSeconds = 10) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    engine.RunFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Stand-ins for desktop programs (xdg-open, zenity), found first on PATH
// while the fixture lives. Each writes its arguments, one a line, to
// NAME.args in the folder.
class FakePrograms {
 public:
  FakePrograms() : oldPath_(getenv("PATH") ? getenv("PATH") : "") {
    setenv("PATH", (folder_.path().string() + ":" + oldPath_).c_str(), 1);
  }
  ~FakePrograms() { setenv("PATH", oldPath_.c_str(), 1); }

  // `then` is shell text run after the arguments are written. They are
  // written aside and renamed into place, so a run started while another
  // writes never shows a reader an emptied file.
  void Add(const std::string& name, const std::string& then = "") {
    const auto path = folder_ / name;
    const std::string args = (folder_ / name).string() + ".args";
    std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << args << ".$$'\nmv '" << args << ".$$' '" << args
                        << "'\n"
                        << then << "\n";
    chmod(path.c_str(), 0755);
  }
  bool Ran(const std::string& name) const { return std::filesystem::exists(folder_ / (name + ".args")); }
  std::string ArgumentsOf(const std::string& name) const { return ReadFile(folder_ / (name + ".args")); }

 private:
  ScratchFolder folder_;
  std::string oldPath_;
};

}  // namespace tests
