#include "board/tab_pooler.h"

#include <algorithm>
#include <new>
#include <type_traits>

#include "platform/core/large_pages.h"

namespace {

constexpr size_t kSmallBlock = 64;  // records made together for cells asked for one by one

// A record is plain data, so raw bytes hold records once they are written
// whole, and a block is freed without a call per record.
static_assert(std::is_trivially_copyable_v<Tab> && std::is_trivially_destructible_v<Tab>);

}  // namespace

Tab* TabPooler::MakeBlock(size_t count) {
  blocks_.emplace_back(new std::byte[count * sizeof(Tab)]);  // left unwritten
  // A picture's block is written whole by its scan, at once.
  engine::LargePages::Prefer(blocks_.back().get(), count * sizeof(Tab));
  return std::launder(reinterpret_cast<Tab*>(blocks_.back().get()));
}

void TabPooler::Fill() {
  if (filled_) return;
  filled_ = true;
  Tab* made = MakeBlock(static_cast<size_t>(std::max(0, poolCount)));
  for (int i = 0; i < poolCount; ++i) FreeTab(::new (&made[i]) Tab);
}

Tab* TabPooler::GetInstTab() {
  Fill();
  if (parked_.empty()) {
    if (spareLeft_ == 0) {
      spare_ = MakeBlock(kSmallBlock);
      spareLeft_ = kSmallBlock;
    }
    --spareLeft_;
    return ::new (spare_++) Tab;
  }
  Tab* tab = parked_.back();
  parked_.pop_back();
  // A picture in play keeps no list of the cells it took.
  if (parked_.empty()) parked_ = {};
  tab->CountingsReset();
  return tab;
}

void TabPooler::Take(size_t count, std::vector<Tab*>& out) {
  Fill();
  out.clear();
  out.reserve(count);
  const size_t reused = std::min(count, parked_.size());
  for (size_t i = 0; i < reused; ++i) out.push_back(parked_[parked_.size() - 1 - i]);
  parked_.resize(parked_.size() - reused);
  if (count > reused) {
    // The rest in one block, side by side in cell order.
    Tab* made = MakeBlock(count - reused);
    for (size_t i = reused; i < count; ++i) out.push_back(&made[i - reused]);
  }
  if (parked_.empty()) parked_ = {};
}

void TabPooler::FreeTab(Tab* tab) {
  tab->SetActive(false);
  parked_.push_back(tab);
}
