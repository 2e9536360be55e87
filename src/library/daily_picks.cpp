/*
 * Settles one picture for a day number and remembers it in the preference store, so later reads
 * are lookups and not fresh choices. PictureOf returns the kept name, or has Choose pick one and
 * stores it; Finished and Streak join what was kept with the player's progress.
 */
#include "library/daily_picks.h"

#include <algorithm>
#include <cstdint>

#include "library/work_progress.h"
#include "platform/core/local_date.h"
#include "platform/storage/player_prefs.h"
#include "services/saved_state.h"

using engine::LocalDate;
using engine::PlayerPrefs;

namespace {

// splitmix64: neighbouring days land far apart in the list.
uint64_t Mix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

}  // namespace

std::string DailyPicks::Kept(int day) { return PlayerPrefs::GetString(saved_state::DailyKey(LocalDate::Format(day))); }

bool DailyPicks::Finished(int day) {
  const std::string picture = Kept(day);
  return !picture.empty() && WorkProgress::IsFinished(picture);
}

std::string DailyPicks::PictureOf(int day, const std::vector<std::string>& candidates) {
  std::string picture = Kept(day);
  if (!picture.empty()) return picture;
  picture = Choose(day, candidates);
  if (!picture.empty()) PlayerPrefs::SetString(saved_state::DailyKey(LocalDate::Format(day)), picture);
  return picture;
}

std::string DailyPicks::Choose(int day, const std::vector<std::string>& candidates) {
  std::vector<std::string> recent;
  // The window runs both ways, since days ahead can hold pictures after the clock was set back;
  // with 31 days each side it covers 63, this day included.
  for (int d = day - kFreshDays; d <= day + kFreshDays; ++d) {
    if (std::string kept = Kept(d); !kept.empty()) recent.push_back(std::move(kept));
  }
  std::vector<const std::string*> open, fresh;
  for (const std::string& name : candidates) {
    if (WorkProgress::IsFinished(name)) continue;
    open.push_back(&name);
    if (std::find(recent.begin(), recent.end(), name) == recent.end()) fresh.push_back(&name);
  }
  const auto& from = fresh.empty() ? open : fresh;
  if (from.empty()) return {};
  return *from[Mix(static_cast<uint64_t>(static_cast<int64_t>(day))) % from.size()];
}

int DailyPicks::Streak(int today) {
  // With days 98 and 99 finished and 100 still open, Streak(100) starts at 99 and gives 2;
  // finishing day 100 makes it 3.
  int day = Finished(today) ? today : today - 1;
  int streak = 0;
  while (streak < kMaxStreak && Finished(day)) {
    ++streak;
    --day;
  }
  return streak;
}
