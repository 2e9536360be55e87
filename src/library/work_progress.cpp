/*
 * Derives completion and percentage from saved strings on each call and caches nothing, so a new
 * save shows at the next query.
 */
#include "library/work_progress.h"

#include <algorithm>

#include "platform/storage/player_prefs.h"
#include "services/saved_state.h"

bool WorkProgress::IsFinished(std::string_view picture) {
  return engine::PlayerPrefs::GetString(saved_state::StatusKey(picture)) == saved_state::kComplete;
}

int WorkProgress::PercentOf(std::string_view progress) {
  if (progress.empty()) return 0;
  // Any character other than 0 is a painted cell, as the board reads it.
  const size_t painted = progress.size() - static_cast<size_t>(std::count(progress.begin(), progress.end(), '0'));
  if (painted == 0) return 0;
  const int percent = static_cast<int>(painted * 100 / progress.size());
  // Whole-number division gives 0 for 1 cell of 400 and 100 for 400 of 400; the clamp turns these
  // into 1 and 99.
  return std::clamp(percent, 1, 99);
}

int WorkProgress::PercentPainted(std::string_view picture) {
  if (IsFinished(picture)) return 100;
  return PercentOf(engine::PlayerPrefs::GetString(saved_state::ProgressKey(picture)));
}

bool WorkProgress::Shows(Filter filter, std::string_view picture) {
  switch (filter) {
    case Filter::InProgress:
      // A work with nothing painted yet also counts as in progress.
      return !IsFinished(picture);
    case Filter::Finished:
      return IsFinished(picture);
    default:
      return true;
  }
}
