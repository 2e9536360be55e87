/*
 * Follows the pager frame by frame and shows its pages as dots or as a counter. A new page count
 * or row width rebuilds the indicator; a turned page alone rewrites only the counter's text, since
 * the pager lights the dots itself through the indicators list filled here.
 */
#include "app/page_dots.h"

#include <string>

#include "controls/snap_scroll_rect.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "services/theme.h"

namespace theme = tessera::theme;
using namespace engine;

void PageDots::LateUpdate() {
  if (!pager) return;
  // A single page needs no indicator.
  const int pages = pager->screens > 1 ? pager->screens : 0;
  // Without a rect the width counts as 0, which no row of dots fits, so the counter is shown.
  const RectTransform* row = gameObject()->GetComponent<RectTransform>();
  const float width = row ? row->rect().width : 0;
  if (pages != pages_ || width != width_) Rebuild(pages, width);
  if (counter_ && pager->index != counterPage_) WriteCounter();
}

void PageDots::Rebuild(int pages, float width) {
  pages_ = pages;
  width_ = width;
  for (GameObject* dot : dots_) GameObject::Destroy(dot);
  dots_.clear();
  // The lit dots are children of the dots destroyed above, so the pager's list must be emptied
  // with them or it would keep dead pointers.
  pager->indicators.clear();
  if (counter_) counter_->gameObject()->SetActive(false);
  if (pages == 0) return;
  // Fifteen pages need 15 * 14 + 14 * 14 = 406, so the row must be at least 454 wide with both
  // edges; sixteen get the counter at any width.
  const float row = pages * kDotSize + (pages - 1) * kGap;
  if (pages <= kMostDots && row <= width - 2 * kEdge) {
    ShowDots(pages);
  } else {
    ShowCounter();
  }
}

void PageDots::ShowDots(int pages) {
  const float width = pages * kDotSize + (pages - 1) * kGap;
  const Sprite round = UiBuilder::RoundedRect(static_cast<int>(kDotSize / 2));
  for (int page = 0; page < pages; ++page) {
    // Centres the row on the object: three dots are 70 wide together and land at -28, 0 and 28.
    const float x = -width / 2 + kDotSize / 2 + page * (kDotSize + kGap);
    Image* dim = UiBuilder::AddImage(gameObject(), "Dot", UiLayout::Centered({kDotSize, kDotSize}, {x, 0}), round,
                                     theme::kDisabled);
    dim->raycastTarget = false;
    Image* lit = UiBuilder::AddImage(dim->gameObject(), "Current", UiLayout::Stretch(), round, theme::kPrimary);
    lit->raycastTarget = false;
    // Lit by hand, so the current page shows at once after a rebuild, before the pager next turns
    // a page.
    lit->gameObject()->SetActive(page == pager->index);
    dots_.push_back(dim->gameObject());
    pager->indicators.push_back(lit->gameObject());
  }
}

// Made once and kept: the next long palette writes into it again.
void PageDots::ShowCounter() {
  if (!counter_) {
    counter_ = UiBuilder::AddText(
        gameObject(), "PageCounter", UiLayout::Centered({320, kCounterSize + 8}), "",
        TextStyle{.size = kCounterSize, .color = theme::kTextSecondary, .bold = true, .wrap = false});
    counter_->raycastTarget = false;
  }
  counter_->gameObject()->SetActive(true);
  WriteCounter();
}

void PageDots::WriteCounter() {
  counterPage_ = pager->index;
  counter_->SetText(std::to_string(pager->index + 1) + " / " + std::to_string(pages_));
}
