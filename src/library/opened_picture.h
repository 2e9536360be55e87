#pragma once
#include <optional>
#include <string>

#include "board/board_flow.h"

namespace engine {
class GameObject;
}  // namespace engine
class CompletionFlow;
class LibraryItem;

// The picture the player opened, as the board asks about it: where it came
// from, whether it is an open challenge and its limit, and where its
// completion goes. The application controller registers it as BoardFlow::inst.
class OpenedPicture : public BoardFlow {
 public:
  OpenedPicture(CompletionFlow& completion, LibraryItem*& tile, engine::GameObject*& challengeStart)
      : completion_(completion), tile_(tile), challengeStart_(challengeStart) {}

  // A picture is opened: its name and, for a challenge, its limit (0: the default).
  void Open(const std::string& name, std::optional<int> challengeSeconds);

  void OnComplete(float delay, bool canReplay) override;
  bool OpenedFromTile() const override { return tile_ != nullptr; }
  bool PlayingChallenge() const override;
  int ChallengeSeconds() const override { return challenge_.value_or(0); }
  std::string PlayedItemName() const override { return name_; }
  void ShowChallengeStart() override;

 private:
  CompletionFlow& completion_;
  LibraryItem*& tile_;                   // the tile that opened it; none from --open
  engine::GameObject*& challengeStart_;  // the challenge's start panel
  // Known from the picture itself, wherever it was opened from.
  std::optional<int> challenge_;
  std::string name_;
};
