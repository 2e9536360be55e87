#include "library/challenge_limit_label.h"

#include <string>

#include "board/challenge_clock.h"
#include "library/library_item.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/text.h"
#include "services/saved_state.h"

void ChallengeLimitLabel::OnEnable() { Refresh(); }

void ChallengeLimitLabel::Refresh() {
  if (!item || !text) return;
  const auto limit =
      ChallengeClock::LimitFor(item->timeToChallenge, engine::PlayerPrefs::GetInt(saved_state::kChallengeKey));
  // Past the table the clock keeps its count, which no tile can know.
  text->SetText(limit ? std::to_string(*limit) + "s" : "?");
}
