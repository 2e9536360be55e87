#include "platform/device/share_sheet.h"

#include <filesystem>
#include <system_error>

#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/device/share_form.h"

namespace engine {
namespace {

std::vector<ShareSheet::Request>& Requests() {
  static std::vector<ShareSheet::Request> requests;
  return requests;
}

}  // namespace

bool ShareSheet::Share(const std::string& imagePath, const std::string& subject, const std::string& message) {
  std::error_code error;
  // Absolute, so the handler can never read the name as one of its options.
  const std::filesystem::path image = std::filesystem::absolute(imagePath, error);
  if (error || imagePath.empty() || !std::filesystem::is_regular_file(image, error)) {
    Log::Warning("Nothing to share: no image at " + imagePath);
    return false;
  }
  Requests().push_back({image.string(), subject, message});
  Log::Info("Sharing " + image.string() + " (" + subject + ")");
  if (Device::headless()) return true;
  return ShareForm::Platform().Share(image.string(), subject, message);
}

const std::vector<ShareSheet::Request>& ShareSheet::requests() { return Requests(); }
void ShareSheet::ClearRequests() { Requests().clear(); }

}  // namespace engine
