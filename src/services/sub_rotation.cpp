#include "services/sub_rotation.h"

#include <cmath>

#include "platform/scene/game_object.h"

void SubRotation::Update() {
  float& rotation = gameObject()->transform().localRotation;
  // Positive about the axis out of the screen: counter-clockwise. Kept within a turn.
  rotation = std::fmod(rotation + kDegreesPerFrame, 360.0f);
}
