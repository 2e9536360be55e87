#pragma once
#include <vector>

#include "platform/scene/component.h"

namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine
class MainController;

// A window resized or turned gets the library's grids laid out again for its
// new width (the column rule of MainController::LayoutGrids), and every list
// keeps the player's place: the tile that was in the top row of a view is in
// the top row after, whatever the number of columns.
class LibraryReflow : public engine::Component {
 public:
  MainController* controller = nullptr;
  std::vector<engine::ScrollRect*> views;  // each shows one grid as its content

  // Sits on `root`, watching every vertical list under it.
  static LibraryReflow* Attach(engine::GameObject* root, MainController& controller);

 protected:
  void LateUpdate() override;
};
