#include "app/header_fit.h"

#include <algorithm>

#include "platform/ui/rect_transform.h"
#include "services/theme.h"

void HeaderFit::LateUpdate() {
  if (!screen || !header || !strip || !tabs) return;
  const engine::Rect area = screen->rect();
  const bool wide = area.width > area.height;
  if (wide_ == wide && (!wide || width_ == area.width)) return;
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
    strip->sizeDelta = {std::min(kStripMaxWidth, width - kTitleAndButtonsWidth), kStripHeight};
  } else {
    // Its own row under the title, as wide as the screen allows.
    strip->anchorMin = {0, 0};
    strip->anchorMax = {1, 0};
    strip->pivot = {0.5f, 0};
    strip->anchoredPosition = {0, 30};
    strip->sizeDelta = {-80, kStripHeight};
  }
  tabs->Stretch(0, tessera::theme::kFooterHeight, 0, headerHeight);
}
