#pragma once
#include <functional>
#include <string>

namespace engine {

// The platform's own picture picker behind GalleryPicker: a file dialog on
// the desktop, the gallery on a phone. GalleryPicker keeps the waiting
// request; a form only opens its picker and says what was chosen. A
// headless run never opens one.
class PickerForm {
 public:
  using Answered = std::function<void(const std::string& path)>;  // empty: nothing was chosen

  virtual ~PickerForm() = default;
  // Whether Open() has a picker to show, so the game offers it only then.
  virtual bool Available() const = 0;
  // Opens the picker titled `title`; `answered` runs on the main thread once
  // it closes. False when there is no picker to open: then only a dropped
  // file or a script answers the request.
  virtual bool Open(const std::string& title, Answered answered) = 0;

  // The form this build was made with (see UrlForm::Platform).
  static PickerForm& Platform();
};

}  // namespace engine
