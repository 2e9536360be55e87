#pragma once
#include <string>
#include <string_view>

// Finding pictures by title as the player types: both sides folded to
// lower case without accents ("Crème BRÛLÉE" reads "creme brulee"), and a
// title matches when it holds every word of the query.
class PictureSearch {
 public:
  static std::string Fold(std::string_view text);
  static bool Matches(std::string_view title, std::string_view query);
};
