#pragma once

namespace engine {
class GameObject;
}
class MainController;

// The settings panel of the header's gear button: the sound, music and
// vibration switches, the links to the privacy texts and the diagnostic line.
// Built hidden; returns the panel.
class SettingsScreen {
 public:
  static engine::GameObject* Build(engine::GameObject* parent, MainController& controller);
};
