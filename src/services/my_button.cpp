#include "services/my_button.h"

#include "platform/button.h"
#include "platform/game_object.h"
#include "platform/player_prefs.h"
#include "services/music.h"
#include "services/sound.h"

void MyButton::Start() {
  if (auto* button = gameObject()->GetComponent<engine::Button>()) {
    button->onClick.AddListener([this] { OnButtonClick(); });
  }
}

void MyButton::OnButtonClick() {
  if (Sound::instance) Sound::instance->PlayButton(Sound::Button::Default);
}

void TButton::SetIsOn(bool isOn) {
  isOn_ = isOn;
  if (on) on->SetActive(isOn_);
  if (off) off->SetActive(!isOn_);
}

void TButton::OnButtonClick() {
  MyButton::OnButtonClick();
  SetIsOn(!isOn_);
}

void ButtonSoundToggle::Start() {
  TButton::Start();
  SetIsOn(Sound::IsEnabled());
}

void ButtonSoundToggle::OnButtonClick() {
  TButton::OnButtonClick();
  if (Sound::instance) Sound::instance->SetEnabled(isOn());
}

void ButtonMusicToggle::Start() {
  TButton::Start();
  SetIsOn(Music::IsEnabled());
}

void ButtonMusicToggle::OnButtonClick() {
  TButton::OnButtonClick();
  if (Music::instance) Music::instance->SetEnabled(isOn(), true);
}

void ButtonVibrationToggle::Start() {
  TButton::Start();
  SetIsOn(engine::PlayerPrefs::GetInt(kKey, 1) == 1);
}

void ButtonVibrationToggle::OnButtonClick() {
  TButton::OnButtonClick();
  engine::PlayerPrefs::SetInt(kKey, isOn() ? 1 : 0);
}
