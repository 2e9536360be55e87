#pragma once

namespace engine {

// The phone's vibration (VibrationForm). Every request is counted, so a run
// can show that the game asked; the desktop cannot vibrate.
class Vibration {
 public:
  static void Vibrate();
  static int requests();
  static void ResetRequests();
};

}  // namespace engine
