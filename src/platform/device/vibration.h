#pragma once

namespace engine {

// The phone's vibration. The desktop cannot vibrate; requests are counted so
// a run can show that the game asked.
class Vibration {
 public:
  static void Vibrate();
  static int requests();
  static void ResetRequests();
};

}  // namespace engine
