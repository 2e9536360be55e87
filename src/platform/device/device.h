#pragma once

namespace engine {

// Where the device services go: to the platform's forms of them (the
// desktop's browser, file dialogs and handlers, or a phone's own) or, in a
// headless run, nowhere: then they only record and log what was asked.
class Device {
 public:
  // The running engine's headless flag; without an engine nothing reaches the desktop.
  static bool headless();
  // Whether this build has the desktop's forms (CMake's
  // TESSERA_DESKTOP_SERVICES); without them every form records like a
  // headless run and no program is ever started.
  static bool desktopServices();
};

}  // namespace engine
