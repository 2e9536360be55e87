#pragma once
#include <optional>

namespace engine {

// Whether the device can reach the internet. The desktop has no cheap honest
// answer, so it says yes unless the game forces it (for tests and demos).
class Network {
 public:
  static bool IsReachable();
  static void SetOverride(std::optional<bool> reachable);
};

}  // namespace engine
