#pragma once

namespace engine {
class GameObject;
}
class MainController;

// The board screen: the board with its camera and label pool, the event
// surface, the top bar, the palette bar, the zoom slider, the tips, the
// completion dialog and its panels, the effects and sounds. Fills the
// controller's scene fields; the screen starts hidden.
class BoardScreen {
 public:
  struct Options {
    bool mobile = false;  // no zoom slider
  };
  static engine::GameObject* Build(engine::GameObject* canvas, MainController& controller, Options options);
};
