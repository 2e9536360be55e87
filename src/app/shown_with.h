#pragma once
#include "platform/scene/component.h"

// Keeps its object shown exactly while another object is: a backing drawn
// under a text that the game shows and hides on its own (a countdown's
// badge). Sits on an object that stays active, and switches `follower`.
class ShownWith : public engine::Component {
 public:
  engine::GameObject* leader = nullptr;
  engine::GameObject* follower = nullptr;

 protected:
  void LateUpdate() override;
};
