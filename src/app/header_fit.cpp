#include "app/header_fit.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "services/theme.h"

float HeaderFit::WideStripWidth(float width) { return std::min(kStripMaxWidth, width - kTitleAndButtonsWidth); }

float HeaderFit::MarkSide(float stripWidth) {
  // Ten stars over the row, the first and last flush with its ends: the
  // row holds one side plus nine gaps of kMarkGap sides.
  const float row = stripWidth - kMarksLeft - kMarksRight;
  return std::clamp(row / (1 + (kMarks - 1) * kMarkGap), 0.f, kMarkSide);
}

void HeaderFit::LateUpdate() {
  if (!screen || !header || !strip || !tabs) return;
  const engine::Rect area = screen->rect();
  const bool wide = area.width > area.height && MarkSide(WideStripWidth(area.width)) >= kMarkSmallest;
  if (wide_ == wide && width_ == area.width) return;
  Apply(wide, area.width);
}

void HeaderFit::Apply(bool wide, float width) {
  wide_ = wide;
  width_ = width;
  const float headerHeight = wide ? kWideHeader : kTallHeader;
  header->sizeDelta = {header->sizeDelta.x, headerHeight};
  if (wide) {
    // Between the title and the buttons, centred in the title row.
    strip->anchorMin = strip->anchorMax = strip->pivot = {0.5f, 0.5f};
    strip->anchoredPosition = {0, 0};
    strip->sizeDelta = {WideStripWidth(width), kStripHeight};
  } else {
    // Its own row under the title, as wide as the screen allows.
    strip->anchorMin = {0, 0};
    strip->anchorMax = {1, 0};
    strip->pivot = {0.5f, 0};
    strip->anchoredPosition = {0, 30};
    strip->sizeDelta = {kTallStripInset, kStripHeight};
  }
  tabs->Stretch(0, tessera::theme::kFooterHeight, 0, headerHeight);
  FitMarks(wide ? WideStripWidth(width) : width + kTallStripInset);
}

// The stars' centres span the row less one side, so the outer stars end
// at the row's ends instead of hanging over the badge and the percentage.
void HeaderFit::FitMarks(float stripWidth) {
  if (!marks) return;
  const float side = MarkSide(stripWidth);
  marks->sizeDelta = {-side, marks->sizeDelta.y};
  for (const auto& child : marks->gameObject()->children()) {
    auto* mark = child->GetComponent<engine::RectTransform>();
    if (!mark || child->name().rfind("Mark", 0) != 0) continue;
    mark->sizeDelta = {side, side};
  }
}
