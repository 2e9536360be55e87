/*
 * Waits for the Escape key and answers a press with one action at most, trying a dialog first,
 * then a full screen's back button, then the board. Dialogs and their close buttons are found by
 * walking the shown part of the scene at that moment, so a dialog needs only its tag and need not
 * announce that it opened.
 */
#include "app/escape_key.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "app/ui_kit.h"
#include "library/main_controller.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"

namespace {

// Ignores case and looks only at the first five letters: \"CloseBttn\" passes, \"clos\" is too
// short.
bool NamedClose(const std::string& name) {
  if (name.size() < 5) return false;
  std::string start = name.substr(0, 5);
  for (char& c : start) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return start == "close";
}

}  // namespace

// Parents are visited before children and each match replaces the last, so a dialog nested in
// another wins over it. A hidden object rules out everything below it.
engine::GameObject* EscapeKey::TopDialog(engine::GameObject* root) {
  engine::GameObject* top = nullptr;
  std::function<void(engine::GameObject*)> visit = [&](engine::GameObject* object) {
    if (!object->activeSelf()) return;
    if (object->tag == UiKit::kDialogTag) top = object;
    for (const auto& child : object->children()) visit(child.get());
  };
  if (root) visit(root);
  return top;
}

// Here the first match in tree order wins, unlike in TopDialog.
engine::Button* EscapeKey::CloseButton(engine::GameObject* dialog) {
  engine::Button* found = nullptr;
  std::function<void(engine::GameObject*)> visit = [&](engine::GameObject* object) {
    if (found || !object->activeSelf()) return;
    if (NamedClose(object->name())) {
      auto* button = object->GetComponent<engine::Button>();
      if (button && button->isActiveAndEnabled()) found = button;
    }
    for (const auto& child : object->children()) visit(child.get());
  };
  if (dialog) visit(dialog);
  return found;
}

void EscapeKey::Update() {
  if (!controller || !engine::Input::GetKeyDown(engine::Key::Escape)) return;
  for (engine::GameObject* panel : closedByBack) {
    if (panel && panel->activeInHierarchy()) return;
  }
  if (engine::GameObject* dialog = TopDialog(sceneRoot)) {
    if (std::find(mustAnswer.begin(), mustAnswer.end(), dialog) != mustAnswer.end()) return;
    if (std::find(leaveFrom.begin(), leaveFrom.end(), dialog) != leaveFrom.end()) {
      controller->OnMainBackClick();
      return;
    }
    // A close button that cannot be pressed yet (the offline banner's
    // count) holds Escape too.
    if (engine::Button* close = CloseButton(dialog)) {
      if (close->IsInteractable()) close->onClick.Invoke();
    } else {
      // Without a close button nothing is notified; the dialog is just hidden.
      dialog->SetActive(false);
    }
    return;
  }
  for (engine::Button* back : screenBacks) {
    if (back && back->isActiveAndEnabled() && back->IsInteractable()) {
      back->onClick.Invoke();
      return;
    }
  }
  if (controller->boardScreenParts.canvasContentOfMain &&
      controller->boardScreenParts.canvasContentOfMain->activeInHierarchy())
    controller->OnMainBackClick();
}
