#include "controls/tool_buttons.h"

#include "controls/board_screen_parts.h"
#include "controls/tool_parts.h"
#include "platform/scene/game_object.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/saved_state.h"
#include "services/shown.h"

namespace {

template <class T>
void Hide(T* component) {
  if (component) Shown::Set(component->gameObject(), false);
}

}  // namespace

void ToolButtons::CellPainted() {
  if (!parts_.bombIsActiveInfo || !parts_.bombIsActiveInfo->activeSelf()) return;
  if (!isBrush && parts_.brushBttn) parts_.brushBttn->SetInteractable(true);
  parts_.bombIsActiveInfo->SetActive(false);
}

void ToolButtons::BombDropped() {
  if (parts_.bombBttn) parts_.bombBttn->SetInteractable(true);
}

void ToolButtons::OnPlayerGetIt() {
  engine::PlayerPrefs::SetInt(saved_state::kGetItKey, 1);
  Shown::Set(screen_.tutorialCanvas, false);
}

void ToolButtons::HideForCompletion() {
  Hide(parts_.brushBttn);
  Hide(parts_.brushTimerTxt);
  Hide(parts_.bombBttn);
  Hide(parts_.bombTimerTxt);
}

void ToolButtons::ShowButtons() {
  if (parts_.brushBttn) Shown::Set(parts_.brushBttn->gameObject(), true);
  if (parts_.bombBttn) Shown::Set(parts_.bombBttn->gameObject(), true);
}
