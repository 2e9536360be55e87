/*
 * Passes the mask's own game object to RequireRectTransform as it awakes.
 */
#include "platform/rect_mask_2d.h"

#include "platform/game_object.h"
#include "platform/rect_transform.h"

namespace engine {

void RectMask2D::Awake() { RequireRectTransform(gameObject()); }

}  // namespace engine
