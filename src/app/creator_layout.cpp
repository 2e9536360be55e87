/*
 * Rewrites the controls' place and the content's size only when the view crosses the 1.1 ratio:
 * 1000 by 900 is wide, 1000 by 950 tall.
 */
#include "app/creator_layout.h"

#include "platform/ui/rect_transform.h"

void CreatorLayout::LateUpdate() {
  if (!content || !controls || !content->parentRect()) return;
  const engine::Rect view = content->parentRect()->rect();
  const int wide = view.width > view.height * 1.1f ? 1 : 0;
  if (wide == wide_) return;
  wide_ = wide;
  content->sizeDelta = wide ? kWide : kTall;
  controls->sizeDelta = {wide ? 820.0f : kTall.x, kControlsHeight};
  controls->anchoredPosition = wide ? engine::Vec2{1040, -140} : engine::Vec2{0, -(kTall.y - kControlsHeight)};
}
