/*
 * Builds the sentence that names a saved file's place, worded differently when it went to the
 * game's data.
 */
#include "controls/saved_place.h"

#include <cctype>
#include <cstdlib>

std::string SavedPlace::Describe(const std::string& what, const std::string& path, bool inDataFolder) {
  std::string where = path;
  // The added slash keeps home /home/me from matching /home/meg/a.png.
  if (const char* home = std::getenv("HOME"); home && *home && where.rfind(std::string(home) + "/", 0) == 0)
    where = "~" + where.substr(std::string(home).size());
  if (!inDataFolder) return what + " to " + where;
  std::string lower = what;
  // tolower is undefined for negative char values.
  if (!lower.empty()) lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
  return "No Pictures folder: " + lower + " in the game's data, " + where;
}
