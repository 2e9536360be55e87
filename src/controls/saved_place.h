#pragma once
#include <string>

// The toast that tells a desktop player where a file they saved went
// ("Saved to ~/Pictures/Tessera/fox.png"), with the home folder shortened.
class SavedPlace {
 public:
  // `what` starts the sentence: "Saved", "Timelapse saved".
  static std::string Describe(const std::string& what, const std::string& path, bool inDataFolder);
};
