#include "services/sub_rotation.h"

#include <cmath>

#include "platform/scene/game_object.h"

void SubRotation::Update() {
  float& rotation = gameObject()->transform().localRotation;
  // Clockwise, as loading marks turn; kept within a turn.
  rotation = std::fmod(rotation - kDegreesPerFrame, 360.0f);
}
