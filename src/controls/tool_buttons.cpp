/*
 * Runs the brush and bomb as timed states of the board screen. Each press starts two routines on
 * the owner: a countdown, which lowers the timer in parts_ and writes its text, and a period,
 * which sets the tool's flag and later clears away what the player sees. UpdatePressable derives
 * both buttons from the flags and the bomb's notice, so it is called after those have changed. The
 * reward notice has its own flag, bonusWaiting_, which outlasts a finished board until the notice
 * is closed.
 */
#include "controls/tool_buttons.h"

#include <cmath>
#include <string>

#include "controls/board_screen_parts.h"
#include "controls/tool_parts.h"
#include "platform/core/log.h"
#include "platform/loop/time.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/saved_state.h"
#include "services/shown.h"

namespace {

template <class T>
void Show(T* component, bool shown) {
  // The test must come first, because gameObject() is called on the component itself.
  if (component) Shown::Set(component->gameObject(), shown);
}

void Pressable(engine::Button* button, bool pressable) {
  if (button) button->SetInteractable(pressable);
}

void ShowNumber(engine::Text* text, float seconds) {
  if (text) text->SetText(std::to_string(static_cast<int>(std::lround(seconds))));
}

}  // namespace

void ToolButtons::SetBrushActive() {
  Show(parts_.brushTimerTxt, true);
  Shown::Set(parts_.brushIsActiveInfo, true);
  // Set before the countdown starts, since Countdown shows and counts from the value it finds.
  // Both handles are kept so that EndPeriods can stop the routines.
  parts_.brushTimer = kBrushSeconds;
  Pressable(parts_.bombBttn, false);
  brushCount_ = owner_.StartRoutine(BrushTimer());
  brushRun_ = owner_.StartRoutine(ActiveBrushSub());
}

void ToolButtons::SetBombActive() {
  Shown::Set(parts_.bombIsActiveInfo, true);
  Show(parts_.bombTimerTxt, true);
  parts_.bombTimer = kBombSeconds;
  bombCount_ = owner_.StartRoutine(BombTimer());
  Pressable(parts_.brushBttn, false);
  bombRun_ = owner_.StartRoutine(ActiveBombSub());
}

// `seconds` refers to the field in parts_, so ShowButtons can read how much is left while this
// runs. From 20 the text goes 20, 19 and so on to 1; the 0 is only logged.
engine::Routine ToolButtons::Countdown(float& seconds, engine::Text* text, const char* tool) {
  ShowNumber(text, seconds);
  engine::Log::Info(std::string(tool) + " " + std::to_string(static_cast<int>(std::lround(seconds))));
  // Each second is counted from the start, so the frames' rounding never adds up.
  const double start = engine::Time::time();
  for (int tick = 1; seconds > 0; ++tick) {
    // If tick 3 woke at 3.02 seconds, the wait for tick 4 is 0.98.
    co_await engine::Seconds(start + tick - engine::Time::time());
    seconds -= 1;
    engine::Log::Info(std::string(tool) + " " + std::to_string(static_cast<int>(std::lround(seconds))));
    if (seconds > 0) ShowNumber(text, seconds);
  }
}

engine::Routine ToolButtons::BrushTimer() { return Countdown(parts_.brushTimer, parts_.brushTimerTxt, "Brush"); }

engine::Routine ToolButtons::BombTimer() { return Countdown(parts_.bombTimer, parts_.bombTimerTxt, "Bomb"); }

engine::Routine ToolButtons::ActiveBrushSub() {
  Pressable(parts_.brushBttn, false);
  isBrush = true;
  co_await engine::Seconds(kBrushSeconds);
  Shown::Set(parts_.brushIsActiveInfo, false);
  Show(parts_.brushTimerTxt, false);
  // Cleared before UpdatePressable, which reads it.
  isBrush = false;
  UpdatePressable();
}

// Only the number goes when the second is over. The flag and the notice stay on, so the bomb
// remains armed and both buttons stay locked.
engine::Routine ToolButtons::ActiveBombSub() {
  Pressable(parts_.bombBttn, false);
  isBomb = true;
  co_await engine::Seconds(kBombSeconds);
  Show(parts_.bombTimerTxt, false);
}

void ToolButtons::CloseBonusBombsPanel() {
  bonusWaiting_ = false;
  Shown::Set(parts_.bonusBombsPanel, false);
  UpdatePressable();
}

void ToolButtons::CloseBonusBombsPanelGetted() { Shown::Set(parts_.bonusBombsGettedPanel, false); }

// A cell painted while the bomb is still armed (a drag) is not the bomb's.
void ToolButtons::CellPainted() {
  // Past this test the bomb is no longer armed but its notice is still up, so this paint is the
  // one the brush button was waiting for.
  if (isBomb || !parts_.bombIsActiveInfo || !parts_.bombIsActiveInfo->activeSelf()) return;
  parts_.bombIsActiveInfo->SetActive(false);
  UpdatePressable();
}

void ToolButtons::BombDropped() { UpdatePressable(); }

void ToolButtons::UpdatePressable() {
  // The notice doubles as state: with both flags off and the notice still up, the bomb can be
  // pressed but the brush cannot.
  const bool bombLanding = parts_.bombIsActiveInfo && parts_.bombIsActiveInfo->activeSelf();
  Pressable(parts_.bombBttn, !isBrush && !isBomb);
  Pressable(parts_.brushBttn, !isBrush && !isBomb && !bombLanding);
}

void ToolButtons::OnPlayerGetIt() {
  // Set first, because ShowBonusWhenUsable reads it.
  bonusWaiting_ = true;
  ShowBonusWhenUsable();
  UpdatePressable();
  engine::PlayerPrefs::SetInt(saved_state::kGetItKey, 1);
  Shown::Set(screen_.tutorialCanvas, false);
}

void ToolButtons::ShowBonusWhenUsable() {
  // HideForCompletion switches this button off, which holds the reward back without forgetting it.
  const bool usable = parts_.bombBttn && parts_.bombBttn->gameObject()->activeSelf();
  Shown::Set(parts_.bonusBombsPanel, bonusWaiting_ && usable);
}

// The notices go with the buttons: nothing on a finished board tells the
// player to use a tool it no longer offers.
void ToolButtons::HideForCompletion() {
  // Hides things only: flags, timers and bonusWaiting_ keep their values, and ShowButtons works
  // from them later.
  Show(parts_.brushBttn, false);
  Show(parts_.brushTimerTxt, false);
  Show(parts_.bombBttn, false);
  Show(parts_.bombTimerTxt, false);
  Shown::Set(parts_.brushIsActiveInfo, false);
  Shown::Set(parts_.bombIsActiveInfo, false);
  // A reward earned by the gesture that finished the picture waits for the
  // next board whose bomb can be used.
  Shown::Set(parts_.bonusBombsPanel, false);
}

// A period still running carries on into the new picture with its
// countdown and its notice, or neither shows.
void ToolButtons::ShowButtons() {
  Show(parts_.brushBttn, true);
  Show(parts_.bombBttn, true);
  Show(parts_.brushTimerTxt, isBrush);
  Shown::Set(parts_.brushIsActiveInfo, isBrush);
  // The number follows the timer and the notice follows the flag, since a bomb stays armed after
  // its countdown reaches 0.
  Show(parts_.bombTimerTxt, parts_.bombTimer > 0);
  Shown::Set(parts_.bombIsActiveInfo, isBomb);
  Shown::Set(parts_.bonusBombsGettedPanel, false);
  // Must follow the showing of the bomb button, whose active state it tests.
  ShowBonusWhenUsable();
}

void ToolButtons::EndPeriods() {
  // All four are stopped, or a period left over from the old board could switch off one started on
  // the new board.
  for (engine::RoutineHandle* run : {&brushRun_, &brushCount_, &bombRun_, &bombCount_}) {
    if (run->valid()) owner_.StopRoutine(*run);
    *run = {};
  }
  isBrush = isBomb = false;
  parts_.brushTimer = parts_.bombTimer = 0;
  Shown::Set(parts_.brushIsActiveInfo, false);
  Shown::Set(parts_.bombIsActiveInfo, false);
  Show(parts_.brushTimerTxt, false);
  Show(parts_.bombTimerTxt, false);
  UpdatePressable();
}
