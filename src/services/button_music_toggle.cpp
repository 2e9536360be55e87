/*
 * Shows the saved music setting on a toggle at start and applies each click to the music.
 */
#include "services/button_music_toggle.h"

#include "services/music.h"

void ButtonMusicToggle::Start() {
  TButton::Start();
  SetIsOn(Music::IsEnabled());
}

void ButtonMusicToggle::OnButtonClick() {
  TButton::OnButtonClick();
  if (Music::instance) Music::instance->SetEnabled(isOn(), true);
}
