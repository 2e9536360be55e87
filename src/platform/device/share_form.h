#pragma once
#include <string>

namespace engine {

// What sharing an image does on this platform, once ShareSheet has checked,
// kept and recorded it: the desktop shows the folder the copy went to, a
// phone opens its share sheet. A headless run never gets this far.
class ShareForm {
 public:
  virtual ~ShareForm() = default;
  // `imagePath` is absolute and names the kept copy. False when nothing
  // could take the image.
  virtual bool Share(const std::string& imagePath, const std::string& subject, const std::string& message) = 0;

  // The form this build was made with (see UrlForm::Platform).
  static ShareForm& Platform();
};

}  // namespace engine
