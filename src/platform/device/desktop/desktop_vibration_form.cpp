#include "platform/device/vibration_form.h"

namespace engine {
namespace {

// A desktop cannot vibrate: Vibration's count is all there is.
class DesktopVibrationForm : public VibrationForm {
 public:
  void Vibrate() override {}
};

}  // namespace

VibrationForm& VibrationForm::Platform() {
  static DesktopVibrationForm form;
  return form;
}

}  // namespace engine
