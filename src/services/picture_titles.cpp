/*
 * Keeps display titles by picture name in one table shared by the whole program. Set drops an
 * unusable title, so For then returns an earlier title if there is one, or else builds one with
 * Readable.
 */
#include "services/picture_titles.h"

#include <cctype>
#include <unordered_map>

namespace {

// A title is shown in one line of the top bar; a longer one is cut there.
constexpr size_t kMaxTitleBytes = 80;

// Made at first use, so it is ready even for a call during static initialisation.
std::unordered_map<std::string, std::string>& Titles() {
  static std::unordered_map<std::string, std::string> titles;
  return titles;
}

bool Printable(const std::string& text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

}  // namespace

void PictureTitles::Set(const std::string& name, const std::string& title) {
  if (name.empty() || title.empty() || title.size() > kMaxTitleBytes || !Printable(title)) return;
  Titles()[name] = title;
}

std::string PictureTitles::For(const std::string& name) {
  const auto found = Titles().find(name);
  return found != Titles().end() ? found->second : Readable(name);
}

// Only the first byte is upper-cased: "big-red_fox" gives "Big red fox".
std::string PictureTitles::Readable(const std::string& name) {
  std::string words = name;
  for (char& c : words) {
    if (c == '_' || c == '-') c = ' ';
  }
  if (!words.empty()) words[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(words[0])));
  return words;
}

void PictureTitles::Clear() { Titles().clear(); }
