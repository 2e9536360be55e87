/*
 * Turns lists of cell indices into text keys and back, and rebuilds a painting order from such a
 * key. Encoding and decoding both start from a last index of -1 and work on the difference to the
 * index before, so the two sides have to change together. The writer keeps the key and where it
 * ended, which lets it append new cells without encoding the old ones again. Restore and Finished
 * both end in Ordered, which decodes the key, drops what does not fit the board and appends the
 * cells the key left out.
 */
#include "board/paint_order.h"

#include <algorithm>

#include "board/tab.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr uint32_t kMore = 32;  // the character's sixth bit: another follows

// A character outside the alphabet gives -1, which Decode takes as the end of the key.
int ValueOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

// Writes one step at `out` (at most 13 characters); answers the end.
char* Append(char* out, int64_t step) {
  // Zigzag: small steps back and forth both stay small.
  uint64_t value = step >= 0 ? static_cast<uint64_t>(step) << 1 : (static_cast<uint64_t>(-step) << 1) - 1;
  // The lowest five bits go first. A step of 1 becomes 2 and is written "C"; a step of 16 becomes
  // 32 and needs two characters, "gB".
  while (value >= kMore) {
    *out++ = kAlphabet[(value & (kMore - 1)) | kMore];
    value >>= 5;
  }
  *out++ = kAlphabet[value];
  return out;
}

template <class IndexOf, class Items>
std::string EncodeAll(const Items& items, IndexOf indexOf) {
  // Sized for the longest steps, as 64 bits at five a character take 13, so Append can write
  // without checking; the tail is cut off below.
  std::string key(items.size() * 13, '\0');
  char* out = key.data();
  int64_t last = -1;
  for (const auto& item : items) {
    const int64_t index = indexOf(item);
    out = Append(out, index - last);
    last = index;
  }
  key.resize(static_cast<size_t>(out - key.data()));
  return key;
}

}  // namespace

std::string PaintOrder::EncodeIndices(const std::vector<int32_t>& indices) {
  return EncodeAll(indices, [](int32_t index) { return static_cast<int64_t>(index); });
}

std::string PaintOrder::Encode(const std::vector<Tab*>& painted) {
  return EncodeAll(painted, [](const Tab* tab) { return static_cast<int64_t>(tab->indx); });
}

const std::string& PaintOrder::Writer::KeyFor(const std::vector<Tab*>& painted) {
  // The order counts as grown when the cell that ended it last time still stands at the same
  // place. Earlier cells are not compared, so the owner must call Clear before cells are used for
  // another picture.
  const bool grew = painted.size() >= count_ && (count_ == 0 || painted[count_ - 1] == last_);
  if (!grew) Clear();
  const size_t at = key_.size();
  key_.resize(at + (painted.size() - count_) * 13);
  // Taken after the resize, which may move the buffer.
  char* out = key_.data() + at;
  for (size_t i = count_; i < painted.size(); ++i) {
    out = Append(out, painted[i]->indx - lastIndex_);
    lastIndex_ = painted[i]->indx;
  }
  key_.resize(static_cast<size_t>(out - key_.data()));
  count_ = painted.size();
  last_ = painted.empty() ? nullptr : painted.back();
  return key_;
}

void PaintOrder::Writer::Clear() {
  key_.clear();
  count_ = 0;
  last_ = nullptr;
  lastIndex_ = -1;
}

std::vector<int32_t> PaintOrder::Decode(std::string_view key) {
  std::vector<int32_t> indices;
  indices.reserve(key.size() / 2);
  int64_t last = -1;
  uint64_t value = 0;
  int shift = 0;
  for (char c : key) {
    const int digit = ValueOf(c);
    // Stopping past a shift of 35 limits a step to eight characters, so a long run of continuing
    // characters cannot shift beyond 64 bits.
    if (digit < 0 || shift > 35) break;
    value |= static_cast<uint64_t>(digit & (kMore - 1)) << shift;
    if (digit & kMore) {
      shift += 5;
      continue;
    }
    // Odd values are the negative steps: 3 gives -2 and 4 gives 2.
    const int64_t step = (value & 1) ? -static_cast<int64_t>((value + 1) >> 1) : static_cast<int64_t>(value >> 1);
    last += step;
    if (last < 0 || last > INT32_MAX) break;
    indices.push_back(static_cast<int32_t>(last));
    value = 0;
    shift = 0;
  }
  return indices;
}

std::vector<Tab*> PaintOrder::RowOrder(std::vector<Tab*> cells) {
  // y grows upwards, so the top row is the one with the largest y.
  std::sort(cells.begin(), cells.end(),
            [](const Tab* a, const Tab* b) { return a->y != b->y ? a->y > b->y : a->x < b->x; });
  return cells;
}

std::vector<Tab*> PaintOrder::Restore(std::string_view key, const std::vector<Tab*>& tabs) {
  return Ordered(key, tabs, tabs, false);
}

std::vector<Tab*> PaintOrder::Restore(std::string_view key, const std::vector<Tab*>& tabs,
                                      const std::vector<Tab*>& painted) {
  return Ordered(key, tabs, painted, false);
}

std::vector<Tab*> PaintOrder::Finished(std::string_view key, const std::vector<Tab*>& tabs) {
  return Ordered(key, tabs, tabs, true);
}

std::vector<Tab*> PaintOrder::Ordered(std::string_view key, const std::vector<Tab*>& tabs,
                                      const std::vector<Tab*>& candidates, bool everyCellPainted) {
  std::vector<Tab*> order;
  // With no key this stays empty, and the loop over the candidates reads that as no cell named.
  std::vector<uint8_t> named(key.empty() ? 0 : tabs.size(), 0);
  for (int32_t index : Decode(key)) {
    if (static_cast<size_t>(index) >= tabs.size() || named[index]) continue;
    if (!everyCellPainted && !tabs[index]->drawedIs) continue;
    named[index] = 1;
    order.push_back(tabs[index]);
  }
  std::vector<Tab*> rest;
  for (Tab* tab : candidates) {
    if ((everyCellPainted || tab->drawedIs) && (named.empty() || !named[tab->indx])) rest.push_back(tab);
  }
  for (Tab* tab : RowOrder(std::move(rest))) order.push_back(tab);
  return order;
}
