/*
 * Checks that an image exists, keeps a copy where the run allows it, records the request and then
 * hands it to the platform's form. Share calls Keep before recording, so the list shows where a
 * copy went. The requests and the test folder live in function-local statics that last between
 * calls, with no locking, until they are cleared or replaced.
 */
#include "platform/device/share_sheet.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/device/pictures_folder.h"
#include "platform/device/share_form.h"

namespace engine {
namespace {

std::vector<ShareSheet::Request>& Requests() {
  static std::vector<ShareSheet::Request> requests;
  return requests;
}

std::optional<std::filesystem::path>& TestFolder() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

// The kept copy is named after the picture; anything else reads "picture".
std::string SafeStem(const std::string& name) {
  // The default empty name ends here as "picture". A leading '-' is refused although '-' may stand
  // later in the name.
  if (name.empty() || name.size() > 64 || name.front() == '-' || name.front() == '.') return "picture";
  for (unsigned char c : name) {
    // Spaces, dots and slashes fail, so the stem cannot lead out of its folder: "cat_2" stays, "my
    // cat" becomes "picture".
    if (!(std::isalnum(c) || c == '_' || c == '-')) return "picture";
  }
  return name;
}

}  // namespace

bool ShareSheet::Share(const std::string& imagePath, const std::string& subject, const std::string& message,
                       const std::string& name) {
  std::error_code error;
  // Absolute, so the handler can never read the name as one of its options.
  const std::filesystem::path image = std::filesystem::absolute(imagePath, error);
  if (error || imagePath.empty() || !std::filesystem::is_regular_file(image, error)) {
    Log::Warning("Nothing to share: no image at " + imagePath);
    return false;
  }
  Request request{image.string(), subject, message, "", false};
  const bool headless = Device::headless();
  // A missing copy does not stop the share: savedTo stays empty and the image itself is still
  // passed on.
  if (const auto kept = Keep(image, name)) {
    request.savedTo = kept->path;
    request.inDataFolder = kept->inDataFolder;
  }
  Requests().push_back(request);
  Log::Info("Sharing " + image.string() + " (" + subject + ")" +
            (request.savedTo.empty() ? "" : ", kept as " + request.savedTo));
  // Headless, success means that the image existed, whether or not a copy was kept.
  if (headless) return true;
  return ShareForm::Platform().Share(request.imagePath, request.savedTo, subject, message);
}

std::optional<ShareSheet::Kept> ShareSheet::Keep(const std::filesystem::path& image, const std::string& stem) {
  if (!Device::headless()) return ShareForm::Platform().Keep(image, SafeStem(stem));
  // Headless keeps a copy only where a test asks for one.
  if (!TestFolder()) return std::nullopt;
  const auto kept = PicturesFolder::CopyUnder(image, *TestFolder() / kSubfolder, SafeStem(stem));
  if (!kept) return std::nullopt;
  return Kept{kept->string(), false};
}

const std::vector<ShareSheet::Request>& ShareSheet::requests() { return Requests(); }
void ShareSheet::ClearRequests() { Requests().clear(); }
void ShareSheet::KeepCopiesIn(std::optional<std::filesystem::path> picturesFolder) {
  TestFolder() = std::move(picturesFolder);
}

}  // namespace engine
