#pragma once
#include <vector>

#include "platform/scene/component.h"

// Keeps objects hidden while another is shown: the board's tips make way for
// the challenge clock, which takes their place under the top bar. Sits on an
// object that stays active; the tips show again by their own rules once the
// leader is hidden.
class HiddenWhile : public engine::Component {
 public:
  engine::GameObject* leader = nullptr;
  std::vector<engine::GameObject*> hidden;

 protected:
  void LateUpdate() override;
};
