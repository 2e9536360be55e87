#pragma once
#include <vector>

#include "platform/scene/component.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class MainController;

// Escape and Backspace do on a desktop what a phone's back key does in
// most games: close the topmost dialog (through its close button when it
// has one, so it closes as a tap would), and otherwise leave the picture
// the way the board's back button does, with the confirmation before a
// challenge is given up. A full screen over the library with a back button
// of its own (the photo picker, the creator) is left through that button.
// On the library with nothing open they do nothing.
class EscapeKey : public engine::Component {
 public:
  MainController* controller = nullptr;
  engine::GameObject* sceneRoot = nullptr;      // searched for shown dialogs
  std::vector<engine::GameObject*> mustAnswer;  // dialogs Escape leaves alone
  // Dialogs that belong to the picture under them (a challenge's start and
  // time-over cards): hiding one would leave a challenge without its clock,
  // so Escape leaves the picture instead, as the back button does.
  std::vector<engine::GameObject*> leaveFrom;
  // Panels the back key itself closes (Escape is the back key too): while
  // one is shown, Escape leaves the closing to it.
  std::vector<engine::GameObject*> closedByBack;
  // The back buttons of full screens, the one drawn on top first: the
  // first whose button is shown and pressable is pressed.
  std::vector<engine::Button*> screenBacks;

  // The topmost shown dialog under `root` (drawn last), or null.
  static engine::GameObject* TopDialog(engine::GameObject* root);
  // Its close button: a shown button named close…, pressable or not, or null.
  static engine::Button* CloseButton(engine::GameObject* dialog);

 protected:
  void Update() override;
};
