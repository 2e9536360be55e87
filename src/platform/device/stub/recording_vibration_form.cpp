#include "platform/device/vibration_form.h"

namespace engine {
namespace {

// Built without the desktop services: Vibration's count records the request.
class RecordingVibrationForm : public VibrationForm {
 public:
  void Vibrate() override {}
};

}  // namespace

VibrationForm& VibrationForm::Platform() {
  static RecordingVibrationForm form;
  return form;
}

}  // namespace engine
