#pragma once
#include "platform/scene/game_object.h"

// Showing and hiding scene references that may be unset: a screen wires
// only the panels it has, and tests build only what they need.
struct Shown {
  static void Set(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
  }
  static bool Is(const engine::GameObject* object) { return object && object->activeSelf(); }
  // Hides a part as it is built and hands it back, for screens that start hidden.
  static engine::GameObject* Hidden(engine::GameObject* object) {
    Set(object, false);
    return object;
  }
  static void Toggle(engine::GameObject* object) {
    if (object) object->SetActive(!object->activeSelf());
  }
};
