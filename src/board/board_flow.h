#pragma once
#include <string>

// The game flow as the board sees it: told when the picture is finished, and
// asked about the picture the player opened. The application controller is
// the flow; it registers here while it lives. Without one the board plays alone.
class BoardFlow {
 public:
  static inline BoardFlow* inst = nullptr;
  static inline bool isReplay = false;  // the open challenge is being replayed

  virtual ~BoardFlow() = default;

  // The picture is finished: (0.3, false) at the last cell, (0, true) when a
  // finished picture opens.
  virtual void OnComplete(float delay, bool canReplay) = 0;
  // A library tile opened the picture (not the command line).
  virtual bool OpenedFromTile() const = 0;
  // The tile that opened the picture is an open challenge.
  virtual bool PlayingChallenge() const = 0;
  // The open challenge's own limit in seconds; 0 for none.
  virtual int ChallengeSeconds() const { return 0; }
  // The name of the tile that opened the picture; empty without one.
  virtual std::string PlayedItemName() const = 0;
  // An open challenge is on the board for the first time: its start panel.
  virtual void ShowChallengeStart() = 0;
};
