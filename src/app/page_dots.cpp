#include "app/page_dots.h"

#include "controls/snap_scroll_rect.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/ui_builder.h"
#include "services/theme.h"

namespace theme = tessera::theme;
using namespace engine;

void PageDots::LateUpdate() {
  if (!pager) return;
  // A single page needs no dots.
  const int pages = pager->screens > 1 ? pager->screens : 0;
  if (pages != static_cast<int>(dots_.size())) Rebuild(pages);
}

void PageDots::Rebuild(int pages) {
  for (GameObject* dot : dots_) GameObject::Destroy(dot);
  dots_.clear();
  pager->indicators.clear();
  const float width = pages * kDotSize + (pages - 1) * kGap;
  const Sprite round = UiBuilder::RoundedRect(static_cast<int>(kDotSize / 2));
  for (int page = 0; page < pages; ++page) {
    const float x = -width / 2 + kDotSize / 2 + page * (kDotSize + kGap);
    Image* dim = UiBuilder::AddImage(gameObject(), "Dot", UiLayout::Centered({kDotSize, kDotSize}, {x, 0}), round,
                                     theme::kDisabled);
    dim->raycastTarget = false;
    Image* lit = UiBuilder::AddImage(dim->gameObject(), "Current", UiLayout::Stretch(), round, theme::kPrimary);
    lit->raycastTarget = false;
    lit->gameObject()->SetActive(page == pager->index);
    dots_.push_back(dim->gameObject());
    pager->indicators.push_back(lit->gameObject());
  }
}
