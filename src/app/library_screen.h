#pragma once

namespace engine {
class GameObject;
}
class MainController;

// The library screen, the game's start screen: the violet header with the
// title, the level display and the stars and settings buttons; the footer
// tabs with their views (the library pages under their row of page buttons,
// the works, the creations); the hidden holder of tiles still downloading;
// and the panels over the screen (level up, bonus page, stars, settings,
// privacy). Wires all of it into the controller and returns the screen.
class LibraryScreen {
 public:
  static engine::GameObject* Build(engine::GameObject* canvas, MainController& controller);
};
