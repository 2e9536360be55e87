#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {

// What a test that drives the browser page from outside, with real touches,
// may ask the game: where the active buttons of an object name are, in
// window pixels from the bottom-left (the play script's `press` asks the
// same). The page answers through window.tessera.buttons(name); nothing
// outside a browser asks.
class PageProbe {
 public:
  using ButtonFinder = std::function<std::vector<Vec2>(const std::string& name)>;
  static void SetButtonFinder(ButtonFinder finder);
};

}  // namespace engine
