#pragma once
#include "controls/challenge_reveal.h"
#include "platform/loop/routine.h"
#include "platform/scene/component.h"

// On the challenge page's grid, whose children are its tiles in page order:
// reveals the challenges one after another. Each time the page becomes
// active it shows the tiles up to the number of challenges won; the tiles
// themselves hide the later open challenges (LibraryItem's order rule).
class ChallengerContent : public engine::Component, public ChallengeReveal {
 public:
  // Set when it is made, not when the page is first shown: a challenge can
  // be won before the player has ever visited the page.
  static inline ChallengerContent* inst = nullptr;

  ChallengerContent();
  ~ChallengerContent() override;

  // Shows the tiles at positions 0 to challengeId while fewer challenges
  // have been won than the page has tiles; otherwise does nothing.
  void OpenChallenge(int challengeId) override;
  // Waits a second, then opens up to the stored counter.
  engine::Routine ChallengeOpenDelay();

 protected:
  void OnEnable() override;
};
