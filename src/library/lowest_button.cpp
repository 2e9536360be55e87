#include "library/lowest_button.h"

#include "library/main_controller.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/text.h"

void LowestButton::SetActive(bool active) {
  if (myImage) myImage->SetSprite(active ? stateOn : stateOff);
  if (myText) myText->SetColor(active ? colorBttnOn : colorBttnOff);
}

void LowestButton::OnClick() {
  if (MainController::inst) MainController::inst->OnTabClick(static_cast<int>(gameObject()->siblingIndex()));
}
