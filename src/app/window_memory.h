#pragma once
#include "platform/rendering/window.h"

// The desktop window opens where the player left it, at the size they gave
// it, kept in the preference store between starts. A size given on the
// command line wins over the remembered one; the window itself keeps the
// place on the screens present.
class WindowMemory {
 public:
  static void Recall(engine::WindowOptions& options, bool sizeGiven);
  static void Keep(const engine::Window& window);
};
