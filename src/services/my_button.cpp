/*
 * Connects the object's Button to the virtual OnButtonClick at start, so a subclass's override
 * runs on a click; without a Button nothing is connected.
 */
#include "services/my_button.h"

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "services/sound.h"

void MyButton::Start() {
  if (auto* button = gameObject()->GetComponent<engine::Button>()) {
    button->onClick.AddListener([this] { OnButtonClick(); });
  }
}

void MyButton::OnButtonClick() { Sound::PlayDefaultButton(); }
