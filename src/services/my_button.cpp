#include "services/my_button.h"

#include "platform/button.h"
#include "platform/game_object.h"
#include "services/sound.h"

void MyButton::Start() {
  if (auto* button = gameObject()->GetComponent<engine::Button>()) {
    button->onClick.AddListener([this] { OnButtonClick(); });
  }
}

void MyButton::OnButtonClick() {
  Sound::PlayDefaultButton();
}
