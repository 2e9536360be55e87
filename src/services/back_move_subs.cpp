#include "services/back_move_subs.h"

#include <cmath>

#include "platform/loop/time.h"
#include "platform/scene/game_object.h"
#include "platform/ui/tiled_image.h"

void BackMoveSubs::Update() {
  auto* image = gameObject()->GetComponent<engine::TiledImage>();
  if (!image) return;
  // Taken modulo one tile in double first, so the float stays exact however long the game runs.
  const double t = engine::Time::time();
  const auto wrap = [](double v) { return static_cast<float>(v - std::floor(v)); };
  image->SetUvOffset({wrap(t * scrollX), wrap(t * scrillY)});
}
