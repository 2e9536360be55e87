#pragma once

namespace engine {

// The platform's vibrator behind Vibration, which counts every request
// first. A headless run never gets this far.
class VibrationForm {
 public:
  virtual ~VibrationForm() = default;
  virtual void Vibrate() = 0;

  // The form this build was made with (see UrlForm::Platform).
  static VibrationForm& Platform();
};

}  // namespace engine
