#pragma once
#include <filesystem>

namespace engine {

// The desktop's named user folders, as the freedesktop user-dirs file
// ($XDG_CONFIG_HOME/user-dirs.dirs, else ~/.config/user-dirs.dirs) sets them.
class XdgUserDirs {
 public:
  // XDG_PICTURES_DIR from the user-dirs file, else ~/Pictures. Empty when no
  // home is known.
  static std::filesystem::path Pictures();
};

}  // namespace engine
