#pragma once

namespace engine {
class GameObject;
}
class MainController;

// The footer's works and creations tabs: each a heading over a scrolling grid
// of tiles the controller rebuilds from the stored lists. The works tab shows
// a notice while the list is empty; the creations grid starts with the cell of
// the button that makes a picture from a photo.
class WorksScreen {
 public:
  static engine::GameObject* BuildWorks(engine::GameObject* parent, MainController& controller);
  static engine::GameObject* BuildCreations(engine::GameObject* parent, MainController& controller);
};
