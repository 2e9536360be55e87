/*
 * Checks which folder GalleryPicker::PicturesFolder names for a made-up home and settings folder.
 * The environment is pointed at scratch folders, then each case writes its own user-dirs.dirs and
 * asks again, so the answer must follow the file on every call.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/device/gallery_picker.h"
#include "support/data_scratch_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An environment variable set for one test and put back after it.
class Environment {
 public:
  // The old value is copied before setenv, which may invalidate the pointer getenv returned. Only
  // the pointer to the name is kept, so pass a string literal.
  Environment(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  // A variable that was unset is unset again, not left empty. Two objects for one name undo in
  // reverse order, as noHome and homeVariable do below.
  ~Environment() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The game's picker screen lists the folder the desktop's picker form names:
// the XDG Pictures folder, only when it exists.
TEST(DesktopPicturesFolder, ComesFromTheUserDirsFileOrIsPicturesInHome) {
  tests::ScratchFolder folder;
  const fs::path home = folder / "home", config = folder / "config", elsewhere = folder / "srv" / "photos";
  fs::create_directories(config);
  for (const fs::path& made : {home / "Pictures", home / "Bilder", elsewhere}) fs::create_directories(made);
  Environment homeVariable("HOME", home.string());
  Environment configVariable("XDG_CONFIG_HOME", config.string());
  Environment picturesVariable("XDG_PICTURES_DIR", "");
  struct Case {
    std::optional<std::string> file;
    fs::path folder;
  };
  const std::string absolute = "XDG_PICTURES_DIR=\"" + elsewhere.string() + "\"\n";
  // With no file the answer is Pictures in home. $HOME in a value is replaced, and comments and
  // other keys are passed over. A named folder that is missing gives an empty path, even though
  // home/Pictures exists.
  const Case cases[] = {
      {std::nullopt, home / "Pictures"},
      {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home / "Bilder"},
      {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n" + absolute, elsewhere},
      {"XDG_PICTURES_DIR=$HOME/missing\n", fs::path()},  // named but not there: none
  };
  for (const Case& c : cases) {
    fs::remove(config / "user-dirs.dirs");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // folder is asked for.
    if (c.file) std::ofstream(config / "user-dirs.dirs") << *c.file;
    EXPECT_EQ(GalleryPicker::PicturesFolder(), c.folder) << c.file.value_or("no file");
  }
  fs::remove(config / "user-dirs.dirs");
  // With the file gone the answer would be Pictures in home, so only the blank HOME can make it
  // empty.
  Environment noHome("HOME", "");
  EXPECT_EQ(GalleryPicker::PicturesFolder(), fs::path()) << "no home, no folder";
}

}  // namespace
}  // namespace engine
