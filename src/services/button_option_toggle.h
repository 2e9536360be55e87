#pragma once
#include "services/t_button.h"

// A switch stored under its key as 1 or 0; the play options follow it at once.
class ButtonOptionToggle : public TButton {
 public:
  const char* key = nullptr;
  bool onWhenMissing = false;

  void OnButtonClick() override;

 protected:
  void Start() override;
};
