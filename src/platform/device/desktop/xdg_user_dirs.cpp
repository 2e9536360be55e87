/*
 * Finds the user's Pictures folder by reading the user-dirs file line by line and taking the first
 * usable entry, without checking that the folder exists.
 */
#include "platform/device/desktop/xdg_user_dirs.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace engine {

std::filesystem::path XdgUserDirs::Pictures() {
  const char* home = std::getenv("HOME");
  if (!home || !*home) return {};
  const std::filesystem::path homePath(home);
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::filesystem::path dirs =
      (config && *config ? std::filesystem::path(config) : homePath / ".config") / "user-dirs.dirs";
  std::ifstream in(dirs);
  std::string line;
  constexpr std::string_view key = "XDG_PICTURES_DIR=\"";
  while (std::getline(in, line)) {
    // XDG_PICTURES_DIR="$HOME/Pictures": a path under $HOME or an absolute one.
    if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
    const std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    // relative_path() drops the leading slash, because joining a path to an absolute one discards
    // the left side: "$HOME/Pictures" leaves "/Pictures", which becomes "Pictures" and is then
    // joined to the home folder.
    if (value.rfind("$HOME", 0) == 0) return homePath / std::filesystem::path(value.substr(5)).relative_path();
    if (!value.empty() && value.front() == '/') return value;
  }
  return homePath / "Pictures";
}

}  // namespace engine
