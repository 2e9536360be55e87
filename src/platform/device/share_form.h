#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "platform/device/share_sheet.h"

namespace engine {

// What sharing an image does on this platform, once ShareSheet has checked
// and recorded it: the desktop keeps a copy in the Pictures folder and shows
// that folder, a phone opens its share sheet (and keeps saved files in its
// gallery). A headless run never gets this far.
class ShareForm {
 public:
  virtual ~ShareForm() = default;
  // Keeps a copy of `image` where the player finds saved pictures, named
  // `stem` (already checked), numbered rather than replacing a file. Nothing
  // when this platform keeps none or the copy could not be written (logged).
  virtual std::optional<ShareSheet::Kept> Keep(const std::filesystem::path& image, const std::string& stem) = 0;
  // `imagePath` is absolute and names an existing file; `kept` is where Keep
  // put its copy (empty: none). False when nothing could take the image.
  virtual bool Share(const std::string& imagePath, const std::string& kept, const std::string& subject,
                     const std::string& message) = 0;

  // The form this build was made with (see UrlForm::Platform).
  static ShareForm& Platform();
};

}  // namespace engine
