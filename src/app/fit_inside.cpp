/*
 * Sets one scale for both axes each late frame, never above 1. With margin 48, a 1000 by 1000
 * panel in a 1096 by 596 room gets 0.5.
 */
#include "app/fit_inside.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

void FitInside::LateUpdate() {
  auto* rect = gameObject()->GetComponent<engine::RectTransform>();
  engine::RectTransform* parent = rect ? rect->parentRect() : nullptr;
  if (!parent) return;
  const engine::Rect room = parent->rect(), own = rect->rect();
  if (own.width <= 0 || own.height <= 0) return;
  const float scale = std::min({1.f, (room.width - 2 * margin) / own.width, (room.height - 2 * margin) / own.height});
  transform().localScale = {scale, scale, 1};
}
