/*
 * Stacks child rects along one axis and redoes the work only when a snapshot of its inputs differs
 * from the last one laid out. LateUpdate compares the snapshots, and LayoutNow measures,
 * optionally resizes the own rect, then places the children. Awake has to come first because
 * CurrentInputs reads through rectTransform_.
 */
#include "platform/ui/layout_group.h"

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void LayoutGroup::Awake() { rectTransform_ = RequireRectTransform(gameObject()); }

void LayoutGroup::OnEnable() { dirty_ = true; }

void LayoutGroup::LateUpdate() {
  if (dirty_ || !(CurrentInputs() == laidOut_)) LayoutNow();
}

LayoutGroup::Inputs LayoutGroup::CurrentInputs() const {
  const Rect own = rectTransform_->rect();
  Inputs in{{},          {}, {own.width, own.height}, axis, padding, spacing, childAlignment, stretchChildrenAcross,
            fitToContent};
  for (const auto& child : gameObject()->children()) {
    const auto* rt = child->activeSelf() ? child->GetComponent<RectTransform>() : nullptr;
    if (!rt) continue;
    // children and childSizes grow together, so one index serves both in LayoutNow.
    in.children.push_back(child.get());
    in.childSizes.push_back({rt->rect().width, rt->rect().height});
  }
  return in;
}

void LayoutGroup::LayoutNow() {
  if (!rectTransform_) return;  // not awake yet: it lays out once active
  Inputs in = CurrentInputs();
  const bool vertical = axis == Axis::Vertical;
  // Work in (along, across) and map back: along runs down a column or right along a row.
  const auto along = [&](Vec2 v) { return vertical ? v.y : v.x; };
  const auto across = [&](Vec2 v) { return vertical ? v.x : v.y; };
  const float startPad = vertical ? padding.top : padding.left, endPad = vertical ? padding.bottom : padding.right;
  const float acrossStartPad = vertical ? padding.left : padding.top;
  const float acrossPads = vertical ? padding.left + padding.right : padding.top + padding.bottom;

  float total = 0;
  for (Vec2 s : in.childSizes) total += along(s);
  // The size is unsigned, so without this check an empty list would wrap round to a huge count of
  // gaps.
  if (!in.childSizes.empty()) total += spacing * (in.childSizes.size() - 1);
  if (fitToContent) {
    rectTransform_->SetSizeWithCurrentAnchors(
        vertical ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal, startPad + endPad + total);
    // Read back so that alignment uses the new size and the stored snapshot matches the next
    // frame's.
    in.size = {rectTransform_->rect().width, rectTransform_->rect().height};
  }
  const float column = static_cast<int>(childAlignment) % 3 * 0.5f;  // 0 left .. 1 right
  const float row = static_cast<int>(childAlignment) / 3 * 0.5f;     // 0 top .. 1 bottom
  const float alongAlign = vertical ? row : column, acrossAlign = vertical ? column : row;
  const float room = along(in.size) - startPad - endPad;
  const float acrossRoom = across(in.size) - acrossPads;

  // Two children 40 high with spacing 10 total 90, so in a column 200 high without padding, middle
  // alignment starts them at 55. If the children overflow, the spare room is negative and they
  // stick out on the side away from the alignment.
  float cursor = startPad + (room - total) * alongAlign;
  for (size_t i = 0; i < in.children.size(); ++i) {
    auto* rt = in.children[i]->GetComponent<RectTransform>();
    Vec2 size = in.childSizes[i];
    if (stretchChildrenAcross) (vertical ? size.x : size.y) = acrossRoom;
    const float acrossAt = acrossStartPad + (acrossRoom - across(size)) * acrossAlign;
    // Offsets from the rect's top-left corner, x right and y down.
    const Vec2 fromTopLeft = vertical ? Vec2{acrossAt, cursor} : Vec2{cursor, acrossAt};
    // Both anchors meet at the parent's top-left corner, which makes sizeDelta the child's full
    // size. The y offset is negated because canvas y points up.
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->sizeDelta = size;
    rt->anchoredPosition = {fromTopLeft.x + size.x * rt->pivot.x, -(fromTopLeft.y + size.y * (1 - rt->pivot.y))};
    // A stretched size must be recorded as written, or the next comparison would see a change and
    // lay out again.
    in.childSizes[i] = size;
    cursor += along(size) + spacing;
  }
  laidOut_ = std::move(in);
  dirty_ = false;
}

}  // namespace engine
