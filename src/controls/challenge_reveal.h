#pragma once

// The challenge page as the completion flow sees it: a won challenge reveals
// the next. The page's ChallengerContent registers here while it lives.
class ChallengeReveal {
 public:
  static inline ChallengeReveal* inst = nullptr;

  virtual ~ChallengeReveal() = default;

  // Shows the first challengeId + 1 tiles of the challenge page.
  virtual void OpenChallenge(int challengeId) = 0;
};
