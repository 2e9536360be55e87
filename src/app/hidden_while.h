#pragma once
#include <vector>

#include "platform/scene/component.h"

// Keeps objects hidden while another is shown: the board's zoom tip makes way
// for the challenge clock, which takes its place under the top bar. Sits on an
// object that stays active; what it hides shows again by its own rules once the
// leader is hidden.
class HiddenWhile : public engine::Component {
 public:
  engine::GameObject* leader = nullptr;
  std::vector<engine::GameObject*> hidden;

 protected:
  void LateUpdate() override;
};
