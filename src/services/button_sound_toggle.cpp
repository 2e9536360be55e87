/*
 * Shows the saved sound setting on a toggle at start and passes each click on to the sound
 * service.
 */
#include "services/button_sound_toggle.h"

#include "services/sound.h"

void ButtonSoundToggle::Start() {
  TButton::Start();
  SetIsOn(Sound::IsEnabled());
}

void ButtonSoundToggle::OnButtonClick() {
  TButton::OnButtonClick();
  if (Sound::instance) Sound::instance->SetEnabled(isOn());
}
