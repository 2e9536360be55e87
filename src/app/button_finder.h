#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/game_object.h"

// Finds the buttons a play script's `press NAME` can mean: those on an
// object of that name that are active, enabled and pressable now.
class ButtonFinder {
 public:
  // Their centres in the engine's window pixels (from the bottom-left).
  static std::vector<engine::Vec2> Centres(const std::vector<std::unique_ptr<engine::GameObject>>& roots,
                                           std::string_view name);
};
