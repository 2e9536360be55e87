#pragma once
#include <string>

namespace engine {

// What opening a web address does on this platform, once UrlOpener has
// checked and recorded it: the desktop's browser, a phone's own handler. A
// headless run never gets this far.
class UrlForm {
 public:
  virtual ~UrlForm() = default;
  // False when nothing could be started to show the address.
  virtual bool Open(const std::string& url) = 0;

  // The form this build was made with: desktop/ with the desktop services,
  // stub/ without them (CMake's TESSERA_DESKTOP_SERVICES).
  static UrlForm& Platform();
};

}  // namespace engine
