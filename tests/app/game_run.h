#pragma once
// Runs the game binary headless on a script, started with an argument
// vector (no shell), and reads back what it stored.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/data_scratch_folder.h"
#include "support/without_write_rights.h"

extern char** environ;

namespace game_run {

struct Result {
  int exitCode = -1;
  std::string output;
};

namespace detail {

// The game and its assets copied where the user "nobody" can run them: the
// clone may sit in a folder only its owner may enter (a home folder, /root),
// and a child that gave up root could then not even start the binary.
class GameCopy {
 public:
  explicit GameCopy(const std::filesystem::path& binary) {
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/tessera-game-XXXXXX";
    if (!::mkdtemp(pattern)) return;
    folder_ = pattern;
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    // Beside the binary, where the game looks for its assets first.
    fs::copy(binary, folder_ / "tessera");
    fs::copy(fs::path(TESSERA_SOURCE_DIR) / "assets", folder_ / "assets", fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
      fs::permissions(entry.path(),
                      fs::perms::group_read | fs::perms::others_read |
                          (entry.is_directory() ? fs::perms::group_exec | fs::perms::others_exec : fs::perms::none),
                      fs::perm_options::add);
    }
    fs::permissions(folder_ / "tessera", fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add);
  }
  ~GameCopy() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  GameCopy(const GameCopy&) = delete;
  GameCopy& operator=(const GameCopy&) = delete;

  std::string binary() const { return (folder_ / "tessera").string(); }

 private:
  std::filesystem::path folder_;
};

// Starts the binary on the script with its output in the scratch folder; a
// child that must give up root does so before it runs the game, from a copy
// it can reach.
inline Result Run(const tests::ScratchFolder& folder, const std::string& script, std::vector<std::string> extra,
                  bool withoutRoot, const std::string& binary = TESSERA_BINARY) {
  const auto scriptPath = folder / "script.txt", outputPath = folder / "output.txt";
  std::ofstream(scriptPath) << script;
  std::optional<GameCopy> copy;
  if (withoutRoot && ::geteuid() == 0) copy.emplace(binary);
  std::vector<std::string> args{copy ? copy->binary() : binary, "--headless", "--data-dir",
                                (folder / "data").string(),     "--script",   scriptPath.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int output = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  Result result;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(output, 1);
    ::dup2(output, 2);
    if (!withoutRoot || tests::DropRootInChild()) ::execve(argv[0], argv.data(), environ);
    ::_exit(127);
  }
  ::close(output);
  int status = 0;
  if (pid > 0) ::waitpid(pid, &status, 0);
  result.exitCode = pid > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(outputPath);
  result.output.assign(std::istreambuf_iterator<char>(in), {});
  return result;
}

}  // namespace detail

inline Result Play(const tests::ScratchFolder& folder, const std::string& script, std::vector<std::string> extra = {}) {
  return detail::Run(folder, script, std::move(extra), false);
}

// The same run, but in a process without root (root writes through read-only
// folders): as the user "nobody" when the tests run as root. The scratch
// folder must be open to that user.
inline Result PlayWithoutRoot(const tests::ScratchFolder& folder, const std::string& script,
                              std::vector<std::string> extra = {}, const std::string& binary = TESSERA_BINARY) {
  return detail::Run(folder, script, std::move(extra), true, binary);
}

// Where journeys keep the screenshots a reviewer looks at.
inline std::filesystem::path Screenshots() {
  const auto out = std::filesystem::path(TESSERA_BUILD_DIR) / "screenshots";
  std::filesystem::create_directories(out);
  return out;
}

// A deployment whose five catalogue addresses are all `url`, written into
// `folder`; the options that hand it to the game.
inline std::vector<std::string> ConfigFor(const std::filesystem::path& folder, const std::string& url) {
  const auto path = folder / "config.json";
  std::ofstream out(path);
  out << "{";
  for (const char* key : {"jsonUrl", "jsonUrlTwo", "jsonUrlThree", "jsonUrlFore", "jsonUrlFive"}) {
    out << "\"" << key << "\": \"" << url << "\", ";
  }
  out << "\"addItemsToTop\": true}";
  return {"--config", path.string()};
}

// The stored text of a preference, or nothing when the key is missing.
inline std::optional<std::string> Stored(const tests::ScratchFolder& folder, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<std::string> value;
  if (sqlite3_open_v2((folder / "data" / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (statement && sqlite3_step(statement) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      value = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return value;
}

inline int StoredInt(const tests::ScratchFolder& folder, const std::string& key) {
  auto text = Stored(folder, key);
  return text ? std::stoi(*text) : -1;
}

}  // namespace game_run
