#include "board/unpainted_tabs.h"

#include <algorithm>

#include "board/tab.h"

void UnpaintedTabs::iterator::Skip() {
  while (at_ < all_->size() && (*all_)[at_]->drawedIs) ++at_;
}

size_t UnpaintedTabs::size() const {
  return std::count_if(all_.begin(), all_.end(), [](const Tab* t) { return !t->drawedIs; });
}
