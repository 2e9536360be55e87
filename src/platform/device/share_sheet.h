#pragma once
#include <string>
#include <vector>

namespace engine {

// The phone's share sheet. The desktop has none, so the image is opened with
// the desktop's handler for it, from where the player can pass it on.
// Headless, the request is only recorded and logged.
class ShareSheet {
 public:
  struct Request {
    std::string imagePath;  // absolute
    std::string subject;
    std::string message;
  };

  // False, with a log line, when the image does not exist or no handler starts.
  static bool Share(const std::string& imagePath, const std::string& subject, const std::string& message);

  static const std::vector<Request>& requests();
  static void ClearRequests();
};

}  // namespace engine
