#pragma once

// The bonus tools (the brush, the bomb) as the board's cells use them. The
// tools' buttons, periods and notices are board controls above the board;
// they set the flags, and the owner of the buttons registers here to hear
// what the cells did. A cell asks the flags what a touch does (Tab).
class BoardTools {
 public:
  static inline BoardTools* inst = nullptr;
  static inline bool isBrush = false;  // the brush period is running
  static inline bool isBomb = false;   // a bomb is armed for the next cell tap

  virtual ~BoardTools() = default;

  // A cell was painted: an armed bomb's notice goes, and the brush is
  // pressable again unless its period runs.
  virtual void CellPainted() = 0;
  // The armed bomb was dropped on a cell: its button is pressable again.
  virtual void BombDropped() = 0;
  // The first hold-and-drag painting gesture: the painting tip's reward.
  virtual void OnPlayerGetIt() = 0;
};
