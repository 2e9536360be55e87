#pragma once

namespace engine {

// Where the device services go: to the desktop (browser, file dialogs, the
// desktop's handlers) or, in a headless run, nowhere: then they only record
// and log what was asked.
class Device {
 public:
  // The running engine's headless flag; without an engine nothing reaches the desktop.
  static bool headless();
};

}  // namespace engine
