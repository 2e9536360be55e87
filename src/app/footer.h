#pragma once

namespace engine {
class GameObject;
}
class MainController;

// The library screen's footer: four tab buttons (library, works, a feature
// still to come that cannot be selected, creations) on a white bar. The
// buttons are the only children of their row, so each one's position there
// is its tab number.
class Footer {
 public:
  static engine::GameObject* Build(engine::GameObject* parent, MainController& controller);
};
