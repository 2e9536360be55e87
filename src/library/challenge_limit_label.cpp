#include "library/challenge_limit_label.h"

#include <string>

#include "board/challenge_clock.h"
#include "board/side.h"
#include "library/library_item.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/text.h"
#include "services/saved_state.h"

void ChallengeLimitLabel::OnEnable() { Refresh(); }

void ChallengeLimitLabel::Refresh() {
  if (!item || !text) return;
  // Past the table a run keeps the board's count, so the tile asks the board.
  const int seconds =
      ChallengeClock::RunLimit(item->timeToChallenge, engine::PlayerPrefs::GetInt(saved_state::kChallengeKey),
                               Side::inst ? Side::inst->timer : 0);
  text->SetText(std::to_string(seconds) + "s");
}
