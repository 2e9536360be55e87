#pragma once
// The game in a real window: an Xvfb display of its own, the binary started
// on it (not headless), and xdotool to move, resize, wheel and type into the
// window as a player would. Where Xvfb cannot start the test says so and is
// skipped.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/data_scratch_folder.h"

extern char** environ;

namespace real_window {

using Clock = std::chrono::steady_clock;

// Waits on the work itself, a bounded real time at most.
inline bool WaitFor(const std::function<bool()>& done, double seconds = 20) {
  const auto until = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return done();
}

inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Starts argv with `extra` added to the environment (a value of "" removes
// the variable); output to `output` when given.
inline pid_t Spawn(const std::vector<std::string>& args, const std::map<std::string, std::string>& extra,
                   const std::filesystem::path& output = {}) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string key = entry.substr(0, entry.find('='));
    if (!extra.count(key)) env.push_back(entry);
  }
  for (const auto& [key, value] : extra) {
    if (!value.empty()) env.push_back(key + "=" + value);
  }
  std::vector<char*> argv, envp;
  std::vector<std::string> argsCopy = args;
  for (auto& a : argsCopy) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const int out = output.empty() ? ::open("/dev/null", O_WRONLY | O_CLOEXEC)
                                 : ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::execvpe(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(out);
  return pid;
}

// The exit code once the process has ended within `seconds`; nothing if not.
inline std::optional<int> WaitExit(pid_t pid, double seconds) {
  std::optional<int> code;
  WaitFor(
      [&] {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) != pid) return false;
        code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return true;
      },
      seconds);
  return code;
}

inline void Stop(pid_t pid) {
  if (pid <= 0) return;
  if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
  ::kill(pid, SIGTERM);
  if (!WaitExit(pid, 5)) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
}

// One Xvfb display for the life of the object.
class Display {
 public:
  // Xvfb picks a free display itself and says which (-displayfd), so tests
  // running side by side never share one.
  Display() {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
      why_ = "Xvfb cannot start here: no pipe";
      return;
    }
    const pid_t pid =
        Spawn({"Xvfb", "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"},
              {}, folder_ / "xvfb.log");
    ::close(pipeEnds[1]);
    std::string number;
    pollfd wait{pipeEnds[0], POLLIN, 0};
    const auto until = Clock::now() + std::chrono::seconds(15);
    while (Clock::now() < until && number.find('\n') == std::string::npos) {
      if (::poll(&wait, 1, 100) <= 0) continue;
      char buffer[16];
      const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
      if (got <= 0) break;
      number.append(buffer, static_cast<size_t>(got));
    }
    ::close(pipeEnds[0]);
    if (number.find('\n') == std::string::npos) {
      Stop(pid);
      why_ = "Xvfb cannot start here: " + ReadAll(folder_ / "xvfb.log").substr(0, 200);
      return;
    }
    pid_ = pid;
    name_ = ":" + number.substr(0, number.find('\n'));
  }
  ~Display() { Stop(pid_); }

  bool ok() const { return pid_ > 0; }
  const std::string& why() const { return why_; }
  const std::string& name() const { return name_; }

  // Runs xdotool on this display; its standard output.
  std::string Xdotool(const std::vector<std::string>& args) const {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    const auto out = folder_ / "xdotool.out";
    const pid_t pid = Spawn(argv, {{"DISPLAY", name_}}, out);
    WaitExit(pid, 20);
    return ReadAll(out);
  }

 private:
  tests::ScratchFolder folder_;
  pid_t pid_ = -1;
  std::string name_;
  std::string why_;
};

// The game on a display, with a data folder and pictures folder of its own.
class Game {
 public:
  Game(const Display& display, const tests::ScratchFolder& folder, std::vector<std::string> extra,
       const std::string& script = "wait 600\n")
      : display_(display), output_(folder / "game.log") {
    std::ofstream(folder / "window_script.txt") << script;
    std::vector<std::string> args{TESSERA_BINARY, "--offline",
                                  "--data-dir",   (folder / "data").string(),
                                  "--script",     (folder / "window_script.txt").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::filesystem::create_directories(folder / "Pictures");
    pid_ = Spawn(args,
                 {{"DISPLAY", display.name()},
                  {"SDL_VIDEODRIVER", "x11"},
                  {"SDL_AUDIODRIVER", "dummy"},
                  {"XDG_PICTURES_DIR", (folder / "Pictures").string()}},
                 output_);
  }
  ~Game() { Stop(pid_); }

  // The window's id once it is shown, and the keyboard's focus on it.
  std::string Window() {
    if (window_.empty()) {
      WaitFor([&] {
        std::istringstream found(display_.Xdotool({"search", "--name", "^Tessera$"}));
        found >> window_;
        return !window_.empty();
      });
      if (!window_.empty()) display_.Xdotool({"windowfocus", "--sync", window_});
    }
    return window_;
  }
  std::string Output() const { return ReadAll(output_); }
  bool Says(const std::string& text, double seconds = 20) const {
    return WaitFor([&] { return Output().find(text) != std::string::npos; }, seconds);
  }
  std::optional<int> Exit(double seconds = 20) {
    auto code = WaitExit(pid_, seconds);
    if (code) pid_ = -1;
    return code;
  }

 private:
  const Display& display_;
  std::filesystem::path output_;
  pid_t pid_ = -1;
  std::string window_;
};

}  // namespace real_window
