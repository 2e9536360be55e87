/*
 * Turns a language name or locale code into the English name held in one table, and finds the
 * device's own language with it. Get takes the environment variable first and the system's first
 * locale otherwise, and passes either through NameOf, so both sources give the same spelling.
 * NameOf tries whole names before codes, ignoring case.
 */
#include "platform/device/system_language.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

// ISO 639-1 codes (and their old forms) of the languages a phone reports by name.
constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},    {"bg", "Bulgarian"},
    {"ca", "Catalan"},   {"zh", "Chinese"},       {"cs", "Czech"},         {"da", "Danish"},        {"nl", "Dutch"},
    {"en", "English"},   {"et", "Estonian"},      {"fo", "Faroese"},       {"fi", "Finnish"},       {"fr", "French"},
    {"de", "German"},    {"el", "Greek"},         {"he", "Hebrew"},        {"iw", "Hebrew"},        {"hi", "Hindi"},
    {"hu", "Hungarian"}, {"is", "Icelandic"},     {"id", "Indonesian"},    {"in", "Indonesian"},    {"it", "Italian"},
    {"ja", "Japanese"},  {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},    {"nb", "Norwegian"},
    {"nn", "Norwegian"}, {"no", "Norwegian"},     {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},
    {"ru", "Russian"},   {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"}, {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},          {"tr", "Turkish"},
    {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The lambda takes unsigned char because tolower is undefined for the negative values a signed
  // char would give for bytes above 127.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

}  // namespace

std::string SystemLanguage::NameOf(std::string_view localeOrName) {
  const std::string lower = Lower(localeOrName);
  for (const auto& [code, name] : kLanguages) {
    // The table's spelling is returned, so "GERMAN" gives "German".
    if (lower == Lower(name)) return std::string(name);
  }
  // "uk_UA.UTF-8", "pt-BR", "de": the language is the leading letters.
  const size_t end =
      std::find_if_not(lower.begin(), lower.end(), [](unsigned char c) { return std::isalpha(c); }) - lower.begin();
  // "uk_UA.UTF-8" is cut at index 2 to "uk", which gives "Ukrainian". Empty text leaves an empty
  // code, which matches no entry.
  const std::string_view language = std::string_view(lower).substr(0, end);
  for (const auto& [code, name] : kLanguages) {
    if (language == code) return std::string(name);
  }
  return "Unknown";
}

std::string SystemLanguage::Get() {
  // A variable that is set but empty counts as unset; an unrecognised value gives "Unknown" and
  // the system is not asked.
  if (const char* chosen = std::getenv("TESSERA_LANGUAGE"); chosen && *chosen) return NameOf(chosen);
  SDL_Locale* locales = SDL_GetPreferredLocales();
  std::string name = "Unknown";
  // SDL ends the list with a null language, so an empty list keeps "Unknown". The name is a copy
  // and outlives the list freed below.
  if (locales && locales[0].language) name = NameOf(locales[0].language);
  SDL_free(locales);
  return name;
}

}  // namespace engine
