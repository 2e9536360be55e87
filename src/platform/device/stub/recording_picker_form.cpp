#include "platform/device/picker_form.h"

namespace engine {
namespace {

// Built without the desktop services there is no dialog to open: the request
// waits, as in a headless run, for a dropped file or a script's answer. Nor
// is there a gallery, so the game's picker screen stands in, showing the
// game's sample photos: without a desktop no Pictures folder is known.
class RecordingPickerForm : public PickerForm {
 public:
  bool Available() const override { return false; }
  bool IsSystemGallery() const override { return false; }
  std::filesystem::path PicturesFolder() const override { return {}; }
  bool Open(const std::string&, Answered) override { return false; }
};

}  // namespace

PickerForm& PickerForm::Platform() {
  static RecordingPickerForm form;
  return form;
}

}  // namespace engine
