#pragma once

namespace engine {
class GameObject;
}
class MainController;

// Asks before the board's back button gives up a running challenge.
class LeaveChallengePanel {
 public:
  static engine::GameObject* Build(engine::GameObject* parent, MainController& controller);
};
