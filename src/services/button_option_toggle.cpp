/*
 * Restores a switch from its stored key at start; a click stores the switch's state before
 * applying the options and calling onChanged.
 */
#include "services/button_option_toggle.h"

#include "platform/storage/player_prefs.h"
#include "services/play_options.h"

void ButtonOptionToggle::Start() {
  TButton::Start();
  if (key) SetIsOn(engine::PlayerPrefs::GetInt(key, onWhenMissing ? 1 : 0) == 1);
}

void ButtonOptionToggle::OnButtonClick() {
  TButton::OnButtonClick();
  if (!key) return;
  engine::PlayerPrefs::SetInt(key, isOn() ? 1 : 0);
  PlayOptions::Apply();
  if (onChanged) onChanged();
}
