#pragma once
#include <utility>
#include <vector>

#include "platform/input/input.h"
#include "platform/scene/component.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// Desktop shortcuts for the board's tools (the tool table's keys): each key
// presses its button only while the button is shown and pressable, as a
// click on it would. Sits on the board screen, so the keys do nothing
// elsewhere.
class ToolKeys : public engine::Component {
 public:
  std::vector<std::pair<engine::Key, engine::Button*>> buttons;
  engine::GameObject* dialogsUnder = nullptr;  // the keys wait while a dialog under it is up

 protected:
  void Update() override;
};
