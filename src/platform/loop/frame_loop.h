#pragma once
#include <functional>

namespace engine {

// Who calls the game's frames. A desktop loops, keeping to 60 frames a second
// where the window does not wait for the display; a browser page must give
// the thread back after every frame, so there the browser's animation frames
// call it (and Run never returns: the page lives on until it is closed).
class FrameLoop {
 public:
  // Calls `frame` until it returns false.
  static void Run(std::function<bool()> frame, bool paced);
};

}  // namespace engine
