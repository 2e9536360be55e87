/*
 * Locks a button each time the component is enabled and counts down frame by frame until it
 * unlocks it and hides the counter. time_ doubles as the state: above zero it is waiting,
 * otherwise updates return at once.
 */
#include "library/built_in_banner.h"

#include <cmath>
#include <string>

#include "platform/loop/time.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace {

void ShowCount(engine::Text* counter, float seconds) {
  // Truncation shows 3.5 as 3, and 0 during the last part of a second.
  if (counter) counter->SetText(std::to_string(static_cast<int>(std::trunc(seconds))));
}

}  // namespace

void BuiltInBanner::OnEnable() {
  if (button) button->SetInteractable(false);
  time_ = kWaitSeconds;
  if (textCounter) textCounter->gameObject()->SetActive(true);
  ShowCount(textCounter, time_);
}

void BuiltInBanner::Update() {
  if (time_ <= 0) return;  // already pressable
  time_ -= engine::Time::deltaTime();
  if (time_ > 0) {
    ShowCount(textCounter, time_);
    return;
  }
  if (button) button->SetInteractable(true);
  if (textCounter) textCounter->gameObject()->SetActive(false);
}
