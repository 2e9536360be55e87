#include "app/tool_keys.h"

#include "app/escape_key.h"

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"

namespace {

void PressWhenPressable(engine::Button* button) {
  if (button && button->gameObject()->activeInHierarchy() && button->interactable()) button->onClick.Invoke();
}

}  // namespace

void ToolKeys::Update() {
  if (!engine::Input::anyKeyDown() || EscapeKey::TopDialog(dialogsUnder)) return;
  if (engine::Input::GetKeyDown(engine::Key::B)) PressWhenPressable(brush);
  if (engine::Input::GetKeyDown(engine::Key::N)) PressWhenPressable(bomb);
}
