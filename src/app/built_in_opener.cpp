/*
 * Finds the name's slot in the controller's name list and hands the sprites of that same slot to
 * OpenPicture, whose result is returned.
 */
#include "app/built_in_opener.h"

#include <algorithm>

#include "library/main_controller.h"
#include "platform/log.h"

bool BuiltInOpener::Open(const std::string& name, MainController& controller) {
  const auto& names = controller.builtInNames;
  const auto found = std::find(names.begin(), names.end(), name);
  // Gaps in the table keep empty names, so an empty request could match one.
  if (name.empty() || found == names.end()) {
    engine::Log::Error("Cannot open the picture \"" + name + "\": there is no built-in picture of that name");
    return false;
  }
  const size_t i = static_cast<size_t>(found - names.begin());
  return controller.OpenPicture(name, controller.coloredSprites[i], controller.noColoredSprites[i], nullptr);
}
