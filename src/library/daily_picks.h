#pragma once
#include <string>
#include <vector>

// The picture of the day. Each calendar day (days since 1970-01-01) gets one
// picture, chosen from the pictures the player has not finished and kept
// under that day's key, so it stays the same all day, on every start and
// offline. A day the game was not opened on has none.
class DailyPicks {
 public:
  // Days looked back at: their pictures are not chosen again while others remain.
  static constexpr int kFreshDays = 31;
  // A streak longer than this is not counted further.
  static constexpr int kMaxStreak = 3650;

  // The day's picture: the one kept for it, else one chosen now from
  // `candidates` and kept. Empty when there is nothing to choose from.
  static std::string PictureOf(int day, const std::vector<std::string>& candidates);
  // The picture kept for the day; empty for a day without one.
  static std::string Kept(int day);
  // The day has a picture and the player finished it.
  static bool Finished(int day);
  // Consecutive finished days up to today; today still open does not break
  // it, so it counts up to yesterday then. Days after today (a clock set
  // back) are not looked at.
  static int Streak(int today);

  // Same day, same candidates: same answer. Finished pictures are never
  // chosen, nor those of the days around this one while others remain.
  static std::string Choose(int day, const std::vector<std::string>& candidates);
};
