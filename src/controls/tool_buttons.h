#pragma once
#include "board/board_tools.h"

struct BoardScreenParts;
struct ToolParts;

// The bonus tools' buttons and notices as the board and the flow use them:
// what a painted cell and a dropped bomb give back, the painting tip's
// reward, and the buttons hidden at completion and shown for a new picture.
// A new tool adds its parts to ToolParts, its flag to BoardTools and its
// period here.
class ToolButtons : public BoardTools {
 public:
  ToolButtons(ToolParts& parts, BoardScreenParts& screen) : parts_(parts), screen_(screen) {}

  void CellPainted() override;
  void BombDropped() override;
  void OnPlayerGetIt() override;

  // A finished picture takes the tools away.
  void HideForCompletion();
  // A picture opened from the library brings their buttons back.
  void ShowButtons();

 private:
  ToolParts& parts_;
  BoardScreenParts& screen_;
};
