#pragma once
#include <functional>

#include "platform/scene/component.h"

// A task run once after a delay of game time, owned by a component: when the
// owner is switched off or destroyed first, the task never runs. A delay of 0
// still waits for the next frame.
class Timer {
 public:
  static engine::RoutineHandle Schedule(engine::Component* owner, float delay, std::function<void()> task);
};
