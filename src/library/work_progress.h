#pragma once
#include <string_view>

// How far the player has painted one of their works, read from what the
// board saved: a finished picture is 100 %; one in progress is the share of
// painted characters in its progress string, at least 1 % once anything is
// painted and never 100 % before it is finished.
class WorkProgress {
 public:
  enum class Filter { All = 0, InProgress = 1, Finished = 2 };

  static bool IsFinished(std::string_view picture);
  static int PercentPainted(std::string_view picture);
  // Percent of a progress string's cells painted, by the same rule.
  static int PercentOf(std::string_view progress);
  static bool Shows(Filter filter, std::string_view picture);
};
