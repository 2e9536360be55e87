#pragma once
#include <string>

// The titles a player reads for pictures ("Ferris wheel", "World map"), from
// the built-in manifest and the catalogue, by picture name. A picture
// without one reads as its name with the first letter capitalised.
class PictureTitles {
 public:
  static void Set(const std::string& name, const std::string& title);
  // The title given for `name`, or the name made readable.
  static std::string For(const std::string& name);
  // "red_fox" reads "Red fox".
  static std::string Readable(const std::string& name);
  static void Clear();
};
