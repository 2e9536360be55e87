/*
 * Wraps a task in a waiting routine started on its owner.
 */
#include "services/timer.h"

namespace {

// Both parameters are taken by value, so the suspended routine still holds them after Schedule
// returns.
engine::Routine RunAfter(float delay, std::function<void()> task) {
  co_await engine::Seconds(delay);
  task();
}

}  // namespace

engine::RoutineHandle Timer::Schedule(engine::Component* owner, float delay, std::function<void()> task) {
  return owner->StartRoutine(RunAfter(delay, std::move(task)));
}
