#pragma once

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class MainController;

// The panel of the header's stars button: the level and the share of
// finished pictures in large type, and the ten level marks.
class StarsDialog {
 public:
  static engine::GameObject* Build(engine::GameObject* parent, MainController& controller, engine::Text* level,
                                   engine::Text* percents);
};
