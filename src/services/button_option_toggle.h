#pragma once
#include <functional>

#include "services/t_button.h"

// A switch stored under its key as 1 or 0; the play options follow it at once.
class ButtonOptionToggle : public TButton {
 public:
  const char* key = nullptr;
  bool onWhenMissing = false;
  std::function<void()> onChanged;  // after the new value is stored

  void OnButtonClick() override;

 protected:
  void Start() override;
};
