#pragma once
#include "platform/loop/routine.h"
#include "platform/scene/component.h"

namespace engine {
class GameObject;
}

// A back button shown late: hidden when this starts, shown five seconds
// later, so a screen that usually ends by itself offers a way out only
// when it does not.
class SubDelaySc : public engine::Component {
 public:
  static constexpr double kDelaySeconds = 5;
  engine::GameObject* backBttn = nullptr;

 protected:
  void Start() override;

 private:
  engine::Routine ShowLate();
};
