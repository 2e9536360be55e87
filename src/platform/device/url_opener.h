#pragma once
#include <string>
#include <vector>

namespace engine {

// Opens web addresses through the platform's form (UrlForm): the desktop's
// browser by xdg-open. Only http:// and
// https:// addresses are opened; anything else is refused with a log line.
// Headless, an accepted address is only recorded and logged.
class UrlOpener {
 public:
  // False when refused or when the browser could not be started.
  static bool Open(const std::string& url);
  static bool IsWebAddress(const std::string& url);

  // Every accepted address, oldest first.
  static const std::vector<std::string>& requests();
  static void ClearRequests();
};

}  // namespace engine
