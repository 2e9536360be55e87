#pragma once
#include <string>
#include <string_view>

namespace engine {

// The device's language as an English name ("English", "Russian",
// "Belarusian", "Ukrainian", "German", ...), or "Unknown". It is the first of
// the system's preferred locales, unless the environment variable
// TESSERA_LANGUAGE gives a language name or a locale code ("ru", "uk_UA").
class SystemLanguage {
 public:
  static std::string Get();
  // The English name for a locale code or a language name; "Unknown" when neither.
  static std::string NameOf(std::string_view localeOrName);
};

}  // namespace engine
