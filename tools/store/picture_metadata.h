#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tessera::store {

// What a publisher knows of a picture beyond its two images: the page it goes
// to, whether it is a timed challenge, and the address a link tile opens.
struct PictureMetadata {
  std::string name;
  std::string category;  // page code; empty puts the picture on page 1
  bool challenge = false;
  int time = 0;      // challenge limit in seconds; 0 picks the game's default
  std::string link;  // non-empty: the tile opens this address instead of the picture

  // The optional metadata file of a picture folder:
  //   {"pictures": [{"name": "fox", "category": "pop", "challenge": true,
  //                  "time": 120, "link": "https://..."}, ...]}
  // Its order is the catalogue's order. A missing file is an empty list; a
  // file that does not read as such a list gives nothing and `problem` says
  // what is wrong (the first fault found, with the entry's position).
  static std::optional<std::vector<PictureMetadata>> Load(const std::filesystem::path& file, std::string& problem);
};

}  // namespace tessera::store
