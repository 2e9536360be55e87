/*
 * Arranges child rects in equal cells and remembers the inputs it last used, so an unchanged frame
 * costs one comparison. LateUpdate takes a fresh snapshot and runs LayoutNow when it differs from
 * laidOut_ or the dirty flag is set. Awake must run first, since the snapshot reads through
 * rectTransform_.
 */
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void GridLayoutGroup::Awake() { rectTransform_ = RequireRectTransform(gameObject()); }

void GridLayoutGroup::OnEnable() { dirty_ = true; }

void GridLayoutGroup::LateUpdate() {
  if (dirty_ || !(CurrentInputs() == laidOut_)) LayoutNow();
}

GridLayoutGroup::Inputs GridLayoutGroup::CurrentInputs() const {
  Inputs in{{},
            {rectTransform_->rect().width, rectTransform_->rect().height},
            cellSize,
            spacing,
            padding,
            constraint,
            constraintCount,
            childAlignment,
            fitHeightToContent};
  for (const auto& child : gameObject()->children()) {
    // Children without a RectTransform are left out, so LayoutNow can use the component of each
    // listed child unchecked.
    if (child->activeSelf() && child->GetComponent<RectTransform>()) in.children.push_back(child.get());
  }
  return in;
}

int GridLayoutGroup::ColumnsFor(float width) const {
  if (constraint == Constraint::FixedColumnCount) return std::max(1, constraintCount);
  // The extra spacing pays for the gap the last column lacks: width 320, cells 100 and spacing 10
  // give 330 / 110 = 3 columns. The small epsilon stops rounding from losing a column that just
  // fits.
  const float room = width - padding.left - padding.right + spacing.x;
  const float step = cellSize.x + spacing.x;
  return step > 0 ? std::max(1, static_cast<int>(std::floor(room / step + 1e-4f))) : 1;
}

int GridLayoutGroup::columns() const { return ColumnsFor(rectTransform_->rect().width); }

void GridLayoutGroup::LayoutNow() {
  if (!rectTransform_) return;  // not awake yet: it lays out once active
  Inputs in = CurrentInputs();
  const int count = static_cast<int>(in.children.size());
  const int columnCount = ColumnsFor(in.size.x);
  const int rows = count == 0 ? 0 : (count + columnCount - 1) / columnCount;
  // Two children in a five-column grid count as a block two wide, so alignment centres the cells
  // really used.
  const int usedColumns = std::clamp(count, 1, columnCount);
  const Vec2 block{usedColumns * cellSize.x + (usedColumns - 1) * spacing.x,
                   rows == 0 ? 0 : rows * cellSize.y + (rows - 1) * spacing.y};

  if (fitHeightToContent) {
    rectTransform_->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, padding.top + padding.bottom + block.y);
    // The snapshot must hold the new height, or the next comparison would differ and lay out
    // again.
    in.size.y = rectTransform_->rect().height;
  }
  const float alignX = static_cast<int>(childAlignment) % 3 * 0.5f;
  const float alignY = static_cast<int>(childAlignment) / 3 * 0.5f;  // 0 upper, 1 lower
  const float startX = padding.left + (in.size.x - padding.left - padding.right - block.x) * alignX;
  const float startY = padding.top + (in.size.y - padding.top - padding.bottom - block.y) * alignY;

  for (int i = 0; i < count; ++i) {
    auto* rt = in.children[i]->GetComponent<RectTransform>();
    const int column = i % columnCount, row = i / columnCount;
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->sizeDelta = cellSize;
    rt->anchoredPosition = {startX + column * (cellSize.x + spacing.x) + cellSize.x * rt->pivot.x,
                            -(startY + row * (cellSize.y + spacing.y) + cellSize.y * (1 - rt->pivot.y))};
  }
  laidOut_ = std::move(in);
  dirty_ = false;
}

}  // namespace engine
