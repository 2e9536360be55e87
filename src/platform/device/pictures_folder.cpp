/*
 * Works out where the player's pictures live and copies images under names that are still free.
 * Find asks the environment first, then the user-dirs file through FromUserDirs, then tries
 * Pictures under the home folder; the first source that names a folder settles it, even if that
 * folder does not exist. CopyUnder does not depend on the search and creates the folder it is
 * given.
 */
#include "platform/device/pictures_folder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/log.h"

namespace engine {
namespace {

constexpr int kMaxNumbered = 9999;

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  // std::string cannot be built from a null pointer, so an unset variable reads as an empty one.
  return value ? value : "";
}

bool IsFolder(const std::filesystem::path& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_directory(path, error);
}

}  // namespace

std::optional<std::filesystem::path> PicturesFolder::FromUserDirs(const std::string& text,
                                                                  const std::filesystem::path& home) {
  std::istringstream lines(text);
  std::string line;
  const std::string key = "XDG_PICTURES_DIR=";
  while (std::getline(lines, line)) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    std::string value = line.substr(start + key.size());
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) {
      if (home.empty()) return std::nullopt;
      // The leading slashes have to go before the join, since home / "/Pictures" would be just
      // "/Pictures"; "$HOME/" alone gives the home folder itself.
      std::string rest = value.substr(5);
      while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
      return rest.empty() ? home : home / rest;
    }
    // Only absolute paths are allowed; a relative one is not a place.
    if (value.empty() || value.front() != '/') return std::nullopt;
    return std::filesystem::path(value);
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> PicturesFolder::Find() {
  const std::filesystem::path home = Environment("HOME");
  if (const std::string direct = Environment("XDG_PICTURES_DIR"); !direct.empty()) {
    return IsFolder(direct) ? std::optional<std::filesystem::path>(direct) : std::nullopt;
  }
  std::filesystem::path config = Environment("XDG_CONFIG_HOME");
  if (config.empty() && !home.empty()) config = home / ".config";
  if (!config.empty()) {
    std::ifstream file(config / "user-dirs.dirs");
    if (file) {
      std::stringstream text;
      text << file.rdbuf();
      // A relative value, or no matching line, gives nothing here and the search goes on to the
      // home folder.
      if (auto named = FromUserDirs(text.str(), home)) {
        return IsFolder(*named) ? named : std::nullopt;
      }
    }
  }
  if (!home.empty() && IsFolder(home / "Pictures")) return home / "Pictures";
  return std::nullopt;
}

std::optional<std::filesystem::path> PicturesFolder::CopyUnder(const std::filesystem::path& image,
                                                               const std::filesystem::path& folder,
                                                               const std::string& stem) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    Log::Warning("Cannot make the folder " + folder.string() + ": " + error.message());
    return std::nullopt;
  }
  for (int number = 1; number <= kMaxNumbered; ++number) {
    // For the stem "shot" the names run shot.png, shot-2.png, shot-3.png and so on up to
    // shot-9999.png.
    const std::string name = number == 1 ? stem + ".png" : stem + "-" + std::to_string(number) + ".png";
    const std::filesystem::path target = folder / name;
    // copy_file refuses an existing target, so two shares never meet in one file.
    if (std::filesystem::copy_file(image, target, std::filesystem::copy_options::none, error)) return target;
    // Only a taken name is worth another try; a full disk or a missing image would fail for the
    // other names too.
    if (error != std::errc::file_exists) {
      Log::Warning("Cannot save the picture as " + target.string() + ": " + error.message());
      return std::nullopt;
    }
    error.clear();
  }
  Log::Warning("Cannot save the picture in " + folder.string() + ": every name is taken");
  return std::nullopt;
}

}  // namespace engine
