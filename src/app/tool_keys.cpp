/*
 * Invokes the click handlers of each button whose key went down this frame, skipping null entries;
 * an open dialog stops all of them.
 */
#include "app/tool_keys.h"

#include "app/escape_key.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"

void ToolKeys::Update() {
  if (!engine::Input::anyKeyDown() || EscapeKey::TopDialog(dialogsUnder)) return;
  for (const auto& [key, button] : buttons) {
    if (engine::Input::GetKeyDown(key) && button && button->gameObject()->activeInHierarchy() &&
        button->IsInteractable()) {
      button->onClick.Invoke();
    }
  }
}
