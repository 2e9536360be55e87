/*
 * Clicks and outside callers share one setter, so flag and images stay in step.
 */
#include "services/t_button.h"

#include "platform/scene/game_object.h"

void TButton::SetIsOn(bool isOn) {
  isOn_ = isOn;
  if (on) on->SetActive(isOn_);
  if (off) off->SetActive(!isOn_);
}

void TButton::OnButtonClick() {
  MyButton::OnButtonClick();
  SetIsOn(!isOn_);
}
