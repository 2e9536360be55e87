#pragma once

namespace engine {
class GameObject;
}
class MainController;

// The panels over the board screen: the completion dialog with its overlay
// and slide markers, the restart confirmation, the rate-us panel with its
// love and hate follow-ups. All start hidden.
class CompletionPanels {
 public:
  static void Build(engine::GameObject* parent, MainController& controller);
};
