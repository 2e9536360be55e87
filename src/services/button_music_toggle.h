#pragma once
#include "services/t_button.h"

// Switches the music on and off.
class ButtonMusicToggle : public TButton {
 public:
  void OnButtonClick() override;

 protected:
  void Start() override;
};
