#pragma once

namespace engine {
class GameObject;
}
class MainController;

// The full-screen promotion shown while the device is offline: the game's own
// store page with one big button, and a close button that counts down a few
// seconds before it can be pressed.
class OfflineBanner {
 public:
  static engine::GameObject* Build(engine::GameObject* parent, MainController& controller);
};
