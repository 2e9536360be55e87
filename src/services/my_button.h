#pragma once
#include "platform/scene/component.h"

// A control that answers the clickable Button on its own object with a click
// sound; subclasses add what the click does.
class MyButton : public engine::Component {
 public:
  virtual void OnButtonClick();

 protected:
  void Start() override;
};
