#pragma once
#include "services/my_button.h"

namespace engine {
class GameObject;
}

// An on/off control: a click flips isOn and shows the matching image.
class TButton : public MyButton {
 public:
  engine::GameObject* on = nullptr;
  engine::GameObject* off = nullptr;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool isOn);
  void OnButtonClick() override;

 private:
  bool isOn_ = false;
};
