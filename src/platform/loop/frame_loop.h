#pragma once
#include <functional>

namespace engine {

// Who calls the game's frames. A desktop loops (the frame paces itself); a
// browser page must give the thread back after every frame, so there the
// browser's animation frames call it, at the display's rate (and Run never
// returns: the page lives on until it is closed).
class FrameLoop {
 public:
  // Calls `frame` until it returns false.
  static void Run(std::function<bool()> frame);
  // Whether the browser paces the frames, so a frame must not wait itself.
  static bool PacedByBrowser();
};

}  // namespace engine
