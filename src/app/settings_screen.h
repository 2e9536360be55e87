#pragma once

namespace engine {
class GameObject;
}

// The settings panel: sound, music and vibration switches, and a button that
// shows two messages on the toast.
class SettingsScreen {
 public:
  static engine::GameObject* Build(engine::GameObject* canvas);
};
