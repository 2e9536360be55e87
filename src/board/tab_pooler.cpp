#include "board/tab_pooler.h"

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

void TabPooler::FreeTab(Tab* tab) {
  tab->SetActive(false);
  parked_.push_back(tab);
}
