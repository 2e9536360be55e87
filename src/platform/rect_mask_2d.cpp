#include "platform/rect_mask_2d.h"

#include "platform/game_object.h"
#include "platform/rect_transform.h"

namespace engine {

void RectMask2D::Awake() {
  rectTransform_ = RequireRectTransform(gameObject());
  rectTransform_->mask_ = this;
}

void RectMask2D::OnDestroy() {
  if (rectTransform_->mask_ == this) rectTransform_->mask_ = nullptr;
}

}  // namespace engine
