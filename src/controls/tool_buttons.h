#pragma once
#include "board/board_tools.h"
#include "platform/loop/routine.h"

namespace engine {
class Component;
class Text;
}  // namespace engine
struct BoardScreenParts;
struct ToolParts;

// The bonus tools' buttons, periods and notices: the brush runs for a fixed
// period, the bomb is armed until the next cell tap. Answers what a painted
// cell and a dropped bomb give back, grants the painting tip's reward, and
// hides the buttons at completion and shows them for a new picture. The
// periods run as routines of the owner, on the game clock.
// A new tool adds its parts to ToolParts, its flag to BoardTools, its
// period here and its row (button, key, icon, sound) to the board
// screen's tool table.
class ToolButtons : public BoardTools {
 public:
  static constexpr float kBrushSeconds = 20;
  static constexpr float kBombSeconds = 1;

  ToolButtons(engine::Component& owner, ToolParts& parts, BoardScreenParts& screen)
      : owner_(owner), parts_(parts), screen_(screen) {}

  // The buttons' presses.
  void SetBrushActive();
  void SetBombActive();
  // The close buttons of the two bonus notices.
  void CloseBonusBombsPanel();
  void CloseBonusBombsPanelGetted();

  void CellPainted() override;
  void BombDropped() override;
  void OnPlayerGetIt() override;

  // A finished picture takes the tools away.
  void HideForCompletion();
  // A fresh board (a picture opened, a restart) brings their buttons back,
  // and the bonus notice if it is still to be seen.
  void ShowButtons();
  // A restart ends a running brush period and an armed bomb: the fresh
  // board starts with both tools idle.
  void EndPeriods();

  // The routines the presses start.
  engine::Routine BrushTimer();
  engine::Routine BombTimer();
  engine::Routine ActiveBrushSub();
  engine::Routine ActiveBombSub();

 private:
  // Counts `seconds` down on `text` once a second, never showing 0.
  static engine::Routine Countdown(float& seconds, engine::Text* text, const char* tool);
  // The two tools exclude each other: a button is pressable only while
  // neither tool is on (the brush also waits for a dropped bomb's paint).
  void UpdatePressable();
  // The bonus notice shows only over a board whose bomb can be used.
  void ShowBonusWhenUsable();

  engine::Component& owner_;
  ToolParts& parts_;
  BoardScreenParts& screen_;
  engine::RoutineHandle brushRun_, brushCount_, bombRun_, bombCount_;
  bool bonusWaiting_ = false;  // the painting tip's reward not yet seen
};
