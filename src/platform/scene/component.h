#pragma once
#include <cstdint>
#include <memory>

#include "platform/loop/routine.h"

namespace engine {

class GameObject;
class Transform;

// Behaviour attached to a GameObject. The engine calls the hooks in the frame
// order documented in docs/architecture.md; every hook is optional.
class Component {
 public:
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Starts a routine owned by this component; it runs at once up to its first
  // wait. Routines stop when the component is disabled, its object is
  // deactivated, or it is destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // A handle that answers false once this component is destroyed; for
  // callbacks that may outlive it (web requests, delayed work).
  std::weak_ptr<void> LifeToken();

  // World pointer events, for objects with a collider under a camera.
  virtual void OnMouseDown() {}
  virtual void OnMouseOver() {}  // every frame the pointer is over the collider
  virtual void OnMouseEnter() {}
  virtual void OnMouseExit() {}
  virtual void OnMouseUp() {}          // to the object the press began on
  virtual void OnMouseUpAsButton() {}  // released over the object pressed

  // Trigger contacts found in the fixed step.
  virtual void OnTriggerEnter2D(GameObject* other) {}

  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class RoutineScheduler;

  void RunAwake();
  void RunEnable();
  void RunDisable();
  void RunDestroy();

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool started_ = false;
  bool destroyed_ = false;
  int routineCount_ = 0;
  size_t registrySlot_ = 0;  // where the engine keeps it, for O(1) removal
  std::shared_ptr<char> lifeToken_;
};

}  // namespace engine
