#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The desktop user's Pictures folder, as the XDG user directories name it:
// $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR line of
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config by default), else ~/Pictures.
// Only a folder that exists counts; none is nothing.
class PicturesFolder {
 public:
  static std::optional<std::filesystem::path> Find();

  // The value of an XDG_PICTURES_DIR line of a user-dirs.dirs text, with
  // $HOME replaced; nothing when the text has none.
  static std::optional<std::filesystem::path> FromUserDirs(const std::string& text, const std::filesystem::path& home);

  // Copies `image` into `folder` as STEM.png, or STEM-2.png, STEM-3.png, ...
  // when the name is taken, never replacing a file. The path written, or
  // nothing (with a log line) when it cannot be written.
  static std::optional<std::filesystem::path> CopyUnder(const std::filesystem::path& image,
                                                        const std::filesystem::path& folder, const std::string& stem);
};

}  // namespace engine
