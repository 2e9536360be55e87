/*
 * Checks how the desktop code finds the user's pictures folder. The test points HOME and
 * XDG_CONFIG_HOME at a scratch folder, rewrites user-dirs.dirs there for each case, and asks both
 * XdgUserDirs and GalleryPicker, which must agree. The environment guards put the old values back
 * as they go out of scope.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/device/desktop/xdg_user_dirs.h"
#include "platform/device/gallery_picker.h"
#include "support/data_scratch_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An environment variable set for one test and put back after it.
class Environment {
 public:
  Environment(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~Environment() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Held as a pointer, not copied, so the caller's string must outlive this object; the test
  // passes literals.
  const char* name_;
  // Empty means the variable was not set before, so the destructor removes it instead of setting
  // it to an empty string.
  std::optional<std::string> old_;
};

TEST(XdgUserDirs, ThePicturesFolderComesFromTheUserDirsFileOrIsPicturesInHome) {
  tests::ScratchFolder folder;
  const fs::path home = folder / "home", config = folder / "config";
  fs::create_directories(config);
  Environment homeVariable("HOME", home.string());
  Environment configVariable("XDG_CONFIG_HOME", config.string());
  struct Case {
    const char* file;
    fs::path folder;
  };
  const Case cases[] = {
      {nullptr, home / "Pictures"},
      {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home / "Bilder"},
      {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos"},
      {"XDG_PICTURES_DIR=$HOME/unquoted\n", home / "Pictures"},
  };
  for (const Case& c : cases) {
    fs::remove(config / "user-dirs.dirs");
    if (c.file) std::ofstream(config / "user-dirs.dirs") << c.file;
    EXPECT_EQ(XdgUserDirs::Pictures(), c.folder) << (c.file ? c.file : "no file");
    // The game's picker screen lists the same folder, through the desktop's picker form.
    EXPECT_EQ(GalleryPicker::PicturesFolder(), c.folder) << (c.file ? c.file : "no file");
  }
  // Destroyed before homeVariable, so HOME returns to the scratch home first and then to its value
  // from before the test.
  Environment noHome("HOME", "");
  EXPECT_EQ(XdgUserDirs::Pictures(), fs::path()) << "no home, no folder";
}

}  // namespace
}  // namespace engine
