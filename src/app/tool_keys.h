#pragma once
#include "platform/scene/component.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// Desktop shortcuts for the bonus tools: B presses the brush button and N
// the bomb button, each only while it is shown and pressable, as a click
// on it would. Sits on the board screen, so the keys do nothing elsewhere.
class ToolKeys : public engine::Component {
 public:
  engine::Button* brush = nullptr;
  engine::Button* bomb = nullptr;
  engine::GameObject* dialogsUnder = nullptr;  // the keys wait while a dialog under it is up

 protected:
  void Update() override;
};
