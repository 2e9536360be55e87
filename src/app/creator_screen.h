#pragma once

namespace engine {
class GameObject;
}
class MainController;

// The creator screen inside the creations tab: the photo behind its square
// frame, the zoom buttons, the grey preview, the grid-size slider with the
// size it gives, the create button and the way back to the creations.
// Returns the screen's root (the controller's makeScreen), hidden.
class CreatorScreen {
 public:
  static engine::GameObject* Build(engine::GameObject* parent, MainController& controller);
};
