/*
 * Keeps the name and challenge limit given to Open, answers the board from them and passes
 * completion on to the completion flow.
 */
#include "library/opened_picture.h"

#include "controls/completion_flow.h"
#include "services/c_utils.h"
#include "services/saved_state.h"
#include "services/shown.h"

void OpenedPicture::Open(const std::string& name, std::optional<int> challengeSeconds) {
  name_ = name;
  challenge_ = challengeSeconds;
}

void OpenedPicture::OnComplete(float delay, bool canReplay) { completion_.OnComplete(delay, canReplay); }

// A won challenge is an ordinary picture from then on.
bool OpenedPicture::PlayingChallenge() const {
  // This tests whether a limit is present, so a limit of 0 is still a challenge.
  return challenge_ && !CUtils::GetBool(saved_state::ChallengeWonKey(name_), false);
}

void OpenedPicture::ShowChallengeStart() { Shown::Set(challengeStart_, true); }
