/*
 * Switches a footer button's icon and label colour with its selection, and reports a tap to the
 * main controller as the button's sibling index.
 */
#include "library/lowest_button.h"

#include "library/main_controller.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

void LowestButton::SetActive(bool active) {
  if (myImage) myImage->SetSprite(active ? stateOn : stateOff);
  if (myText) myText->SetColor(active ? colorBttnOn : colorBttnOff);
}

void LowestButton::OnClick() {
  if (MainController::inst) MainController::inst->OnTabClick(static_cast<int>(gameObject()->siblingIndex()));
}
