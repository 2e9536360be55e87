#include <emscripten.h>

#include "platform/device/vibration_form.h"

namespace engine {
namespace {

// navigator.vibrate where the browser has it (not every one does, nor every
// phone); a short buzz, as a phone's default vibration is.
class BrowserVibrationForm : public VibrationForm {
 public:
  void Vibrate() override {
    EM_ASM({
      if (navigator.vibrate) navigator.vibrate(50);
    });
  }
};

}  // namespace

VibrationForm& VibrationForm::Platform() {
  static BrowserVibrationForm form;
  return form;
}

}  // namespace engine
