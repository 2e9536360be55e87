/*
 * A toggle read from the preferences at start, where a stored value other than 1 means off, and
 * written back at every click.
 */
#include "services/button_vibration_toggle.h"

#include "platform/storage/player_prefs.h"

void ButtonVibrationToggle::Start() {
  TButton::Start();
  SetIsOn(engine::PlayerPrefs::GetInt(kKey, 1) == 1);
}

void ButtonVibrationToggle::OnButtonClick() {
  TButton::OnButtonClick();
  engine::PlayerPrefs::SetInt(kKey, isOn() ? 1 : 0);
}
