#pragma once
#include "services/t_button.h"

// Switches the sound effects on and off.
class ButtonSoundToggle : public TButton {
 public:
  void OnButtonClick() override;

 protected:
  void Start() override;
};
