#pragma once
#include <memory>

#include "platform/core/math.h"

namespace engine {

class GameObject;
class InputState;

// Sends press, hover and release of the primary pointer to the collider under
// it, seen through the cameras from the front one back. A release goes to
// the object the press began on, wherever the pointer is by then.
class WorldPointer {
 public:
  void Process(const InputState& input);
  // The object under a screen point, or null.
  static GameObject* HitTest(Vec2 screen);

 private:
  struct Tracked {
    GameObject* object = nullptr;
    std::weak_ptr<void> life;
    GameObject* get() const { return life.expired() ? nullptr : object; }
    void Set(GameObject* o);
  };
  Tracked pressed_;
  Tracked hovered_;
};

}  // namespace engine
