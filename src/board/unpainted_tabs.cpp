/*
 * Filters the shared cell list by each cell's painted flag, keeping no copy.
 */
#include "board/unpainted_tabs.h"

#include <algorithm>

#include "board/tab.h"

void UnpaintedTabs::iterator::Skip() {
  while (at_ < all_->size() && (*all_)[at_]->drawedIs) ++at_;
}

bool UnpaintedTabs::contains(const Tab* tab) const {
  // The index must lie within the list and lead back to this very cell.
  return tab && !tab->drawedIs && tab->indx >= 0 && static_cast<size_t>(tab->indx) < all_.size() &&
         all_[tab->indx] == tab;
}

size_t UnpaintedTabs::size() const {
  return std::count_if(all_.begin(), all_.end(), [](const Tab* t) { return !t->drawedIs; });
}
