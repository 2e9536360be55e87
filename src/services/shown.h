#pragma once
#include "platform/game_object.h"

// Showing and hiding scene references that may be unset: a screen wires
// only the panels it has, and tests build only what they need.
struct Shown {
  static void Set(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
  }
  static bool Is(const engine::GameObject* object) { return object && object->activeSelf(); }
  static void Toggle(engine::GameObject* object) {
    if (object) object->SetActive(!object->activeSelf());
  }
};
