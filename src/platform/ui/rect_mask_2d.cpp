/*
 * Ensures that a mask's object has a RectTransform on waking.
 */
#include "platform/ui/rect_mask_2d.h"

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void RectMask2D::Awake() { RequireRectTransform(gameObject()); }

}  // namespace engine
