/*
 * Switches on challenge tiles up to the won counter kept in PlayerPrefs, both when the page is
 * enabled and from a delayed routine. The counter is read afresh each time, so nothing here has to
 * be told about a win.
 */
#include "library/challenger_content.h"

#include <vector>

#include "library/challenge_limit_label.h"
#include "library/library_item.h"
#include "platform/scene/game_object.h"
#include "platform/storage/player_prefs.h"
#include "services/saved_state.h"

using engine::PlayerPrefs;

ChallengerContent::ChallengerContent() {
  inst = this;
  ChallengeReveal::inst = this;
}

ChallengerContent::~ChallengerContent() {
  // Each pointer is cleared only while it still names this object, so a newer instance stays
  // registered.
  if (inst == this) inst = nullptr;
  if (ChallengeReveal::inst == this) ChallengeReveal::inst = nullptr;
}

void ChallengerContent::OnEnable() {
  if (!PlayerPrefs::HasKey(saved_state::kChallengeKey)) PlayerPrefs::SetInt(saved_state::kChallengeKey, 0);
  OpenChallenge(PlayerPrefs::GetInt(saved_state::kChallengeKey));
  // A win since the last visit changed the limits the badges show.
  for (const auto& child : gameObject()->children()) {
    const auto* tile = child->GetComponent<LibraryItem>();
    if (!tile || !tile->chalengeGo) continue;
    if (auto* label = tile->chalengeGo->GetComponent<ChallengeLimitLabel>()) label->Refresh();
  }
}

void ChallengerContent::OpenChallenge(int challengeId) {
  std::vector<engine::GameObject*> tiles;
  for (const auto& child : gameObject()->children()) {
    if (child->GetComponent<LibraryItem>()) tiles.push_back(child.get());
  }
  // The guard tests the stored counter, not challengeId: with 7 tiles, 2 won and id 2, positions 0
  // to 2 are shown; with 7 won, none.
  const long long won = PlayerPrefs::GetInt(saved_state::kChallengeKey);
  if (won >= static_cast<long long>(tiles.size())) return;
  // A tile shown here sets itself up, which may hide a later one: the list
  // was taken first.
  for (long long i = 0; i <= challengeId && i < static_cast<long long>(tiles.size()); ++i) tiles[i]->SetActive(true);
}

engine::Routine ChallengerContent::ChallengeOpenDelay() {
  co_await engine::Seconds(1);
  OpenChallenge(PlayerPrefs::GetInt(saved_state::kChallengeKey));
}
