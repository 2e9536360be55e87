#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace tessera {

// One picture that ships with the game: its place in the built-in table, its
// name (also the stem of both image files) and whether it is a challenge.
struct BuiltInPicture {
  int index = 0;
  std::string name;
  std::string title;  // what the player reads; empty: the name made readable
  bool challenge = false;
  std::filesystem::path colorPath;
  std::filesystem::path grayPath;
};

// Reads the manifest made by tools/pictures (assets/pictures/manifest.json).
class BuiltInPictures {
 public:
  // Entries in rising index order. A manifest that cannot be read gives one
  // log line and no entries; a bad entry (unsafe name, bad or repeated index)
  // is logged and skipped.
  static std::vector<BuiltInPicture> Load(const std::filesystem::path& assetsRoot);
};

}  // namespace tessera
