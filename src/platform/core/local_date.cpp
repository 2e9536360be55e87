/*
 * Turns dates into whole day numbers and back with the chrono calendar, and decides which day
 * counts as today. Today takes the override first, then the environment, then the device's clock.
 * Parse and the clock path both end in FromCivil, so their results are the same kind of day number
 * and can be compared or subtracted as integers.
 */
#include "platform/core/local_date.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/core/log.h"

namespace engine {

namespace {

namespace chr = std::chrono;

std::optional<int>& Override() {
  static std::optional<int> day;
  return day;
}

// Read once: the variable is set for the whole run.
std::optional<int> FromEnvironment() {
  // A malformed value is logged once, on first use, and then counts as unset.
  static const std::optional<int> day = []() -> std::optional<int> {
    const char* text = std::getenv("TESSERA_TODAY");
    if (!text || !*text) return std::nullopt;
    std::optional<int> parsed = LocalDate::Parse(text);
    if (!parsed) Log::Error(std::string("TESSERA_TODAY is not a date (YYYY-MM-DD): ") + text);
    return parsed;
  }();
  return day;
}

}  // namespace

int LocalDate::Today() {
  if (Override()) return *Override();
  if (std::optional<int> day = FromEnvironment()) return *day;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0: January 2027 arrives as 127 and 0.
  return FromCivil({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

void LocalDate::SetOverride(std::optional<int> day) { Override() = day; }

std::optional<int> LocalDate::Parse(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto number = [&](size_t from, size_t count) {
    int value = 0;
    for (size_t i = from; i < from + count; ++i) {
      // -1 falls below every lower bound tested after this, so one bad character rejects the whole
      // text.
      if (text[i] < '0' || text[i] > '9') return -1;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
  // The month is tested before DaysInMonth is asked; 2027-02-29 fails on the day, as that February
  // has 28.
  if (year < 1970 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  return FromCivil({year, month, day});
}

std::string LocalDate::Format(int day) {
  const Civil c = ToCivil(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", c.year, c.month, c.day);
  return text;
}

LocalDate::Civil LocalDate::ToCivil(int day) {
  const chr::year_month_day ymd{chr::sys_days{chr::days{day}}};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

int LocalDate::FromCivil(Civil civil) {
  const chr::year_month_day ymd{chr::year{civil.year}, chr::month{static_cast<unsigned>(civil.month)},
                                chr::day{static_cast<unsigned>(civil.day)}};
  return static_cast<int>(chr::sys_days{ymd}.time_since_epoch().count());
}

int LocalDate::DaysInMonth(int year, int month) {
  const chr::year_month_day_last last{chr::year{year} / chr::month{static_cast<unsigned>(month)} / chr::last};
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

int LocalDate::WeekdayFromMonday(int day) {
  // ISO numbers Monday 1 to Sunday 7; day 0, a Thursday, is 4 there and gives 3.
  return static_cast<int>(chr::weekday{chr::sys_days{chr::days{day}}}.iso_encoding()) - 1;
}

}  // namespace engine
