#include "board/colour_numbers.h"

namespace {

// Spreads packed colours that differ in a few low bits over the table.
size_t Hash(uint32_t key) { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32); }

}  // namespace

int ColourNumbers::NumberOf(engine::Color32 colour, int next, bool& added) {
  const uint32_t key = Packed(colour);
  const size_t mask = slots_.size() - 1;
  for (size_t at = Hash(key) & mask;; at = (at + 1) & mask) {
    Slot& slot = slots_[at];
    if (slot.key == key) {
      added = false;
      return slot.number;
    }
    if (slot.key != 0) continue;
    slot = {key, next};
    added = true;
    // Kept at most half full, so a search meets a free slot soon.
    if (++used_ * 2 > slots_.size()) Grow();
    return next;
  }
}

void ColourNumbers::Grow() {
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  const size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.key == 0) continue;
    size_t at = Hash(slot.key) & mask;
    while (slots_[at].key != 0) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}
