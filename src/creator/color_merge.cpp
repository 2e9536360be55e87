#include "creator/color_merge.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

using engine::Color32;

namespace {

// A few pixels back are looked at one by one first: most close pixels are
// near, and the look-up below only pays off once the plain scan gets long.
constexpr int kNearScan = 12;

uint32_t Rgb(Color32 c) { return uint32_t{c.r} | (uint32_t{c.g} << 8) | (uint32_t{c.b} << 16); }

// The colours of the merged picture so far, each with the last two pixels
// that hold it.
class Colours {
 public:
  int Add(Color32 colour) {
    r_.push_back(colour.r);
    g_.push_back(colour.g);
    b_.push_back(colour.b);
    last_.push_back(-1);
    prev_.push_back(-1);
    return static_cast<int>(last_.size()) - 1;
  }
  int count() const { return static_cast<int>(last_.size()); }
  void Seen(int colour, int at) {
    prev_[colour] = last_[colour];
    last_[colour] = at;
  }
  // The last pixel at or before `upTo` holding the colour; -1 for none.
  // Only the pixel just after `upTo` can be newer, so two places suffice.
  int LastAtOrBefore(int colour, int upTo) const {
    return last_[colour] <= upTo ? last_[colour] : prev_[colour] <= upTo ? prev_[colour] : -1;
  }
  // Appends to `out` the colours from `from` on that are close to (r, g, b).
  void CloseTo(int r, int g, int b, int from, std::vector<int>& out) const {
    const int n = count();
    for (int k = from; k < n; ++k) {
      if (std::abs(r_[k] - r) + std::abs(g_[k] - g) + std::abs(b_[k] - b) <= ColorMerge::kAlike) out.push_back(k);
    }
  }

 private:
  std::vector<int16_t> r_, g_, b_;
  std::vector<int> last_, prev_;
};

// For each colour value met in step 4, the merged colours close to it, kept
// up to date as colours are added (they are only ever added).
class CloseLists {
 public:
  explicit CloseLists(size_t pixels) {
    size_t size = 64;
    while (size < pixels * 2) size *= 2;
    slots_.resize(size);
    mask_ = size - 1;
  }

  const std::vector<int>& For(Color32 p, const Colours& colours) {
    const uint32_t key = Rgb(p) | 0x80000000u;
    size_t at = (key * 0x9E3779B1u) & mask_;
    while (slots_[at].key != key && slots_[at].key != 0) at = (at + 1) & mask_;
    Slot& slot = slots_[at];
    if (slot.key == 0) slot.key = key;
    if (slot.known < colours.count()) {
      colours.CloseTo(p.r, p.g, p.b, slot.known, slot.close);
      slot.known = colours.count();
    }
    return slot.close;
  }

 private:
  struct Slot {
    uint32_t key = 0;  // 0: free
    int known = 0;     // colours looked at so far
    std::vector<int> close;
  };
  std::vector<Slot> slots_;
  size_t mask_ = 0;
};

}  // namespace

int ColorMerge::Distance(Color32 p, Color32 q) {
  return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
}

void ColorMerge::Merge(std::span<Color32> c, int width) {
  const int n = static_cast<int>(c.size());
  if (n == 0) return;
  Colours colours;
  CloseLists lists(static_cast<size_t>(n));
  std::vector<int> colourOf(static_cast<size_t>(n));
  int transparent = -1, white = -1;

  auto take = [&](int i, int from) {
    c[i] = c[from];
    colourOf[i] = colourOf[from];
  };
  for (int i = 0; i < n; ++i) {
    const Color32 p = c[i];
    if (IsBackground(p)) {
      int& own = p.a == 0 ? transparent : white;
      if (own < 0) own = colours.Add(p);
      colourOf[i] = own;
      colours.Seen(own, i);
      continue;
    }
    int best = -1, bestDistance = 0;
    if (i - 1 >= 0) best = i - 1, bestDistance = Distance(c[i - 1], p);
    if (width > 0 && i - width >= 0) {
      const int below = Distance(c[i - width], p);
      if (best < 0 || below < bestDistance) best = i - width, bestDistance = below;
    }
    int from = -1;
    if (best >= 0 && bestDistance <= kAlike) {
      from = best;
    } else if (i >= 2) {
      const int stop = std::max(0, i - 1 - kNearScan);
      for (int j = i - 2; j >= stop; --j) {
        if (Distance(c[j], p) <= kAlike) {
          from = j;
          break;
        }
      }
      if (from < 0 && stop > 0) {
        // The nearest earlier pixel of any close colour; all are before `stop`.
        for (int colour : lists.For(p, colours)) from = std::max(from, colours.LastAtOrBefore(colour, i - 2));
      }
    }
    if (from >= 0) {
      take(i, from);
    } else {
      colourOf[i] = colours.Add(p);  // unlike every earlier pixel
    }
    colours.Seen(colourOf[i], i);
  }
}
