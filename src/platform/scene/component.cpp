/*
 * Turns engine events into a component's hooks through guarded Run methods, so repeated or nested
 * calls do no harm. RunEnable wakes, enables and then queues Start. RunDestroy disables first,
 * then runs OnDestroy, expires the life token and leaves the engine's register last. The flags
 * carry the state between these calls.
 */
#include "platform/scene/component.h"

#include "platform/loop/engine.h"
#include "platform/scene/game_object.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Under an inactive object only the flag changes; GameObject::UpdateActiveInHierarchy calls
  // RunEnable later, which reads it.
  if (!owner_ || !owner_->activeInHierarchy()) return;
  if (enabled)
    RunEnable();
  else
    RunDisable();
}

void Component::RunAwake() {
  if (awoken_ || destroyed_) return;
  awoken_ = true;
  Awake();
}

void Component::RunEnable() {
  if (enabledCalled_ || destroyed_ || !enabled_) return;
  RunAwake();
  // Set before the hook, so an OnEnable that disables its own component still gets the matching
  // OnDisable.
  enabledCalled_ = true;
  OnEnable();
  if (!started_) Engine::Get().QueueStart(this);
}

void Component::RunDisable() {
  if (!enabledCalled_) return;
  enabledCalled_ = false;
  StopAllRoutines();
  OnDisable();
}

void Component::RunDestroy() {
  if (destroyed_) return;
  RunDisable();
  destroyed_ = true;
  StopAllRoutines();
  // A component whose object was never active has had no Awake, so it gets no OnDestroy.
  if (awoken_) OnDestroy();
  lifeToken_.reset();
  Engine::Get().Unregister(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!isActiveAndEnabled()) return {};  // an inactive owner could never stop it
  return Engine::Get().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { Engine::Get().routines().Stop(handle); }

void Component::StopAllRoutines() {
  if (routineCount_ > 0) Engine::Get().routines().StopAll(this);
}

std::weak_ptr<void> Component::LifeToken() {
  if (!lifeToken_ && !destroyed_) lifeToken_ = std::make_shared<char>(0);
  return lifeToken_;
}

}  // namespace engine
