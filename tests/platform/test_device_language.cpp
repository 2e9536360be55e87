/*
 * Checks how SystemLanguage turns environment variables into an English language name.
 * TESSERA_LANGUAGE is tried first, as a name or a locale code, and the system's locale variables
 * decide when it is unset or empty. Each test changes the variables through a guard that restores
 * them at the end.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/device/system_language.h"

namespace engine {
namespace {

// Sets environment variables for one test and puts the old values back.
class Environment {
 public:
  ~Environment() {
    // Newest first, so a variable set twice ends as it was before the first.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      it->second ? setenv(it->first.c_str(), it->second->c_str(), 1) : unsetenv(it->first.c_str());
    }
  }
  void Set(const std::string& name, const char* value) {
    const char* old = getenv(name.c_str());
    // The old value is copied before setenv runs, since getenv's pointer may not survive the
    // change. nullopt records that the variable was unset.
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    value ? setenv(name.c_str(), value, 1) : unsetenv(name.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

struct LanguageCase {
  const char* given;
  const char* name;
};

TEST(SystemLanguageTest, TheOverrideTakesANameOrALocaleCode) {
  // Case, region, encoding and modifier do not matter, so de_DE@euro is German; the three-letter
  // "ukr" is not recognised.
  const LanguageCase cases[] = {
      {"Russian", "Russian"},  {"belarusian", "Belarusian"},
      {"uk", "Ukrainian"},     {"uk_UA.UTF-8", "Ukrainian"},
      {"be-BY", "Belarusian"}, {"de_DE@euro", "German"},
      {"en_GB", "English"},    {"pt-BR", "Portuguese"},
      {"C", "Unknown"},        {"xx", "Unknown"},
      {"ukr", "Unknown"},
  };
  for (const LanguageCase& c : cases) {
    Environment env;
    env.Set("TESSERA_LANGUAGE", c.given);
    EXPECT_EQ(SystemLanguage::Get(), c.name) << c.given;
  }
}

TEST(SystemLanguageTest, WithoutOverrideTheSystemLocaleDecides) {
  Environment env;
  env.Set("TESSERA_LANGUAGE", nullptr);
  // These three take precedence over LANG by convention, so a value from the machine running the
  // test would hide the one set below.
  env.Set("LANGUAGE", nullptr);
  env.Set("LC_ALL", nullptr);
  env.Set("LC_MESSAGES", nullptr);
  env.Set("LANG", "ru_RU.UTF-8");
  EXPECT_EQ(SystemLanguage::Get(), "Russian");
  env.Set("LANG", "de_AT.UTF-8");
  EXPECT_EQ(SystemLanguage::Get(), "German");
  env.Set("LANG", "C");
  EXPECT_EQ(SystemLanguage::Get(), "Unknown");
  env.Set("TESSERA_LANGUAGE", "");  // empty is no override
  EXPECT_EQ(SystemLanguage::Get(), "Unknown");
}

}  // namespace
}  // namespace engine
