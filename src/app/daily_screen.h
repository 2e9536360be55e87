#pragma once

namespace engine {
class GameObject;
}  // namespace engine
class MainController;

// The Daily tab's view: today's picture on a card with its title, progress,
// streak and play button, and the month's calendar under it.
class DailyScreen {
 public:
  static engine::GameObject* Build(engine::GameObject* parent, MainController& c);
};
