#include <emscripten.h>

#include "platform/device/vibration_form.h"

namespace engine {
namespace {

// clang-format off
EM_JS(void, tessera_vibrate, (), {
  if (navigator.vibrate) navigator.vibrate(50);
});
// clang-format on

// navigator.vibrate where the browser has it (not every one does, nor every
// phone); a short buzz, as a phone's default vibration is.
class BrowserVibrationForm : public VibrationForm {
 public:
  void Vibrate() override { tessera_vibrate(); }
};

}  // namespace

VibrationForm& VibrationForm::Platform() {
  static BrowserVibrationForm form;
  return form;
}

}  // namespace engine
