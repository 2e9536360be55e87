#pragma once
#include <string>

#include "platform/component.h"

namespace engine {
class GameObject;
}

// A control that answers the clickable Button on its own object with a click
// sound; subclasses add what the click does.
class MyButton : public engine::Component {
 public:
  virtual void OnButtonClick();

 protected:
  void Start() override;
};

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

class ButtonSoundToggle : public TButton {
 public:
  void OnButtonClick() override;

 protected:
  void Start() override;
};

class ButtonMusicToggle : public TButton {
 public:
  void OnButtonClick() override;

 protected:
  void Start() override;
};

class ButtonVibrationToggle : public TButton {
 public:
  static constexpr const char* kKey = "vibration_enabled";
  void OnButtonClick() override;

 protected:
  void Start() override;
};
