#include "controls/event_checker.h"

#include "board/board_tools.h"
#include "controls/main_camera.h"
#include "platform/storage/player_prefs.h"
#include "services/saved_state.h"
#include "services/state_of_game.h"

void EventChecker::OnBeginDrag(engine::PointerEventData&) {
  if (myMcamera) myMcamera->OnBeginDrag();
}

void EventChecker::OnDrag(engine::PointerEventData&) {
  if (myMcamera) myMcamera->OnDrag();
}

void EventChecker::OnEndDrag(engine::PointerEventData&) {
  if (myMcamera) myMcamera->OnEndDrag();
}

void EventChecker::OnPointerUp(engine::PointerEventData&) { EndGesture(); }

// A surface switched off mid-gesture (the last cell painted, the board
// left) never hears the finger lift, so the gesture ends here instead.
void EventChecker::OnDisable() { EndGesture(); }

// Every gesture ends once; the first hold-and-drag painting ever earns the
// player's reward.
void EventChecker::EndGesture() {
  const bool paintedByDrag = StateOfGame::continDraw && myMcamera && myMcamera->isDragDisable;
  if (paintedByDrag && engine::PlayerPrefs::GetInt(saved_state::kGetItKey) != 1 && BoardTools::inst) {
    BoardTools::inst->OnPlayerGetIt();
  }
  StateOfGame::continDraw = false;
  if (myMcamera) myMcamera->isDragDisable = false;
}

// The surface takes the press only so that its release comes back here.
void EventChecker::OnPointerClick(engine::PointerEventData&) {}
