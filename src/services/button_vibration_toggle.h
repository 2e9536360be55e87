#pragma once
#include "services/saved_state.h"
#include "services/t_button.h"

// Stores whether the device may vibrate (1 or 0, on when missing).
class ButtonVibrationToggle : public TButton {
 public:
  static constexpr const char* kKey = saved_state::kVibrationEnabledKey;
  void OnButtonClick() override;

 protected:
  void Start() override;
};
