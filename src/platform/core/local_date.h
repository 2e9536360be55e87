#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The device's calendar day, as whole days since 1970-01-01 in local time.
// Tests and play can set the day: TESSERA_TODAY=YYYY-MM-DD in the
// environment, or SetOverride (a play script's `today` step).
class LocalDate {
 public:
  struct Civil {
    int year;
    int month;  // 1 to 12
    int day;    // 1 to 31
  };

  static int Today();
  static void SetOverride(std::optional<int> day);

  // "2027-01-04"; nothing for anything else, a day that does not exist included.
  static std::optional<int> Parse(std::string_view text);
  static std::string Format(int day);
  static Civil ToCivil(int day);
  static int FromCivil(Civil civil);
  static int DaysInMonth(int year, int month);
  static int WeekdayFromMonday(int day);  // 0 Monday to 6 Sunday
};

}  // namespace engine
