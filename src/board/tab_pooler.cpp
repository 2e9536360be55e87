#include "board/tab_pooler.h"

#include <algorithm>

void TabPooler::Fill() {
  if (filled_) return;
  filled_ = true;
  for (int i = 0; i < poolCount; ++i) FreeTab(&cells_.emplace_back());
}

Tab* TabPooler::GetInstTab() {
  Fill();
  if (parked_.empty()) return &cells_.emplace_back();
  Tab* tab = parked_.back();
  parked_.pop_back();
  // A picture in play keeps no list of the cells it took.
  if (parked_.empty()) parked_ = {};
  tab->CountingsReset();
  return tab;
}

void TabPooler::Take(size_t count, Tab** out) {
  Fill();
  const size_t reused = std::min(count, parked_.size());
  for (size_t i = 0; i < reused; ++i) out[i] = parked_[parked_.size() - 1 - i];
  parked_.resize(parked_.size() - reused);
  for (size_t i = reused; i < count; ++i) out[i] = &cells_.emplace_back();
  if (parked_.empty()) parked_ = {};
}

void TabPooler::FreeTab(Tab* tab) {
  tab->SetActive(false);
  parked_.push_back(tab);
}
