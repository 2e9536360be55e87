// Picture names come from the catalogue and from the command line and become
// file names in the data folder. Every name the check accepts must give files
// that are direct children of the data folder, that a file system can hold,
// and that no other picture, nor the game itself, also uses.
//
// The input is one name, or two separated by a newline.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/storage/data_folder.h"
#include "services/c_utils.h"

namespace {

namespace fs = std::filesystem;

// Where a picture keeps its files: the player's drawing, and the cached
// colour and grey images of a catalogue picture.
const char* const kPrefixes[] = {"", "colorImage_", "grayImage_"};

std::vector<std::string> FilesOf(const std::string& name) {
  std::vector<std::string> files;
  for (const char* prefix : kPrefixes) files.push_back(prefix + name + ".png");
  return files;
}

// Files the game keeps in the same folder for itself.
const std::set<std::string> kGameFiles = {"screenshot.png", "prefs.sqlite", "notifications.json"};

void CheckFilesOf(const std::string& name) {
  static const bool rooted = [] {
    engine::DataFolder::SetRoot(fs::temp_directory_path() / "tessera-fuzz-picture-name");
    return true;
  }();
  (void)rooted;
  for (const std::string& file : FilesOf(name)) {
    const fs::path path = engine::DataFolder::PathFor(file);
    fuzz::Check(!path.empty(), "an accepted name gives a file name the data folder refuses");
    fuzz::Check(path.parent_path() == engine::DataFolder::Root() && path.filename() == file,
                "an accepted name gives a file outside the data folder itself");
    fuzz::Check(file.size() <= 255, "an accepted name gives a file name too long for a file system");
    fuzz::Check(!kGameFiles.contains(file), "an accepted name gives a file the game keeps for itself");
  }
}

bool Collide(const std::string& a, const std::string& b) {
  for (const std::string& fa : FilesOf(a)) {
    for (const std::string& fb : FilesOf(b)) {
      if (fa == fb) return true;
    }
  }
  return false;
}

// Two different accepted names must not share a file.
void CheckApart(const std::string& a, const std::string& b) {
  if (a == b || !CUtils::IsSafePictureName(a) || !CUtils::IsSafePictureName(b)) return;
  fuzz::Check(!Collide(a, b), "two accepted names share a file");
}

void CheckName(const std::string& name) {
  if (!CUtils::IsSafePictureName(name)) return;
  CheckFilesOf(name);
  // The only names whose files can meet this one's are the name with a
  // prefix taken off: "colorImage_fox.png" is fox's cached colour image.
  for (const char* prefix : kPrefixes) {
    const std::string_view p = prefix;
    if (!p.empty() && name.starts_with(p)) CheckApart(name, name.substr(p.size()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string text(fuzz::Text(data, size));
  const size_t newline = text.find('\n');
  if (newline == std::string::npos) {
    CheckName(text);
    return 0;
  }
  const std::string first = text.substr(0, newline), second = text.substr(newline + 1);
  CheckName(first);
  CheckName(second);
  CheckApart(first, second);
  return 0;
}
