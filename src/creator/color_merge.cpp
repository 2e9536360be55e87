#include "creator/color_merge.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

using engine::Color32;

namespace {

uint32_t Rgb(Color32 c) { return uint32_t{c.r} | (uint32_t{c.g} << 8) | (uint32_t{c.b} << 16); }

// The colours of the merged picture so far, each with the last two pixels
// that hold it, filed in a coarse grid over red, green and blue so the
// colours close to a given one are found by looking in a few cells.
class Colours {
 public:
  static constexpr int kCellBits = 5;  // cells 32 values wide, 8 a side
  static constexpr int kCellsASide = 256 >> kCellBits;

  int Add(Color32 colour) {
    const int id = count();
    r_.push_back(colour.r);
    g_.push_back(colour.g);
    b_.push_back(colour.b);
    last_.push_back(-1);
    prev_.push_back(-1);
    newer_.push_back(-1);
    older_.push_back(-1);
    cells_[Cell(colour.r >> kCellBits, colour.g >> kCellBits, colour.b >> kCellBits)].push_back(id);
    return id;
  }
  int count() const { return static_cast<int>(last_.size()); }
  void Seen(int colour, int at) {
    prev_[colour] = last_[colour];
    last_[colour] = at;
    if (colour == newest_) return;
    // Moved to the front of the list of colours by the last pixel holding them.
    if (newer_[colour] >= 0) older_[newer_[colour]] = older_[colour];
    if (older_[colour] >= 0) newer_[older_[colour]] = newer_[colour];
    newer_[colour] = -1;
    older_[colour] = newest_;
    if (newest_ >= 0) newer_[newest_] = colour;
    newest_ = colour;
  }
  // The nearest pixel before `i - 1` holding a colour close to (r, g, b), or
  // -1: the colours in the order they were last seen, the first close one
  // found. Never more colours than the pixels a backward scan would read.
  int NearestCloseBefore(int i, int r, int g, int b) const {
    int found = -1;
    int colour = newest_;
    if (colour >= 0 && last_[colour] == i - 1) {  // pixel i - 1 is not a candidate, its colour's previous place is
      if (Close(colour, r, g, b)) found = prev_[colour];
      colour = older_[colour];
    }
    for (; colour >= 0 && last_[colour] > found; colour = older_[colour]) {
      if (Close(colour, r, g, b)) return last_[colour];
    }
    return found;
  }
  // The last pixel at or before `upTo` holding the colour; -1 for none.
  // Only the pixel just after `upTo` can be newer, so two places suffice.
  int LastAtOrBefore(int colour, int upTo) const {
    return last_[colour] <= upTo ? last_[colour] : prev_[colour] <= upTo ? prev_[colour] : -1;
  }
  bool Close(int colour, int r, int g, int b) const {
    return std::abs(r_[colour] - r) + std::abs(g_[colour] - g) + std::abs(b_[colour] - b) <= ColorMerge::kAlike;
  }
  // Calls `visit` with every colour close to (r, g, b).
  template <class Visit>
  void ForEachCloseTo(int r, int g, int b, Visit&& visit) const {
    const int a = ColorMerge::kAlike;
    auto range = [](int v) {
      return std::pair{std::max(0, v - ColorMerge::kAlike) >> kCellBits,
                       std::min(255, v + ColorMerge::kAlike) >> kCellBits};
    };
    auto gap = [](int v, int cell) {
      const int low = cell << kCellBits, high = low + (1 << kCellBits) - 1;
      return v < low ? low - v : v > high ? v - high : 0;
    };
    const auto [r0, r1] = range(r);
    const auto [g0, g1] = range(g);
    const auto [b0, b1] = range(b);
    for (int cr = r0; cr <= r1; ++cr) {
      const int dr = gap(r, cr);
      for (int cg = g0; cg <= g1; ++cg) {
        const int dg = dr + gap(g, cg);
        if (dg > a) continue;
        for (int cb = b0; cb <= b1; ++cb) {
          if (dg + gap(b, cb) > a) continue;
          for (int colour : cells_[Cell(cr, cg, cb)]) {
            if (Close(colour, r, g, b)) visit(colour);
          }
        }
      }
    }
  }

 private:
  static int Cell(int r, int g, int b) { return (r * kCellsASide + g) * kCellsASide + b; }

  std::vector<int16_t> r_, g_, b_;
  std::vector<int> last_, prev_;
  std::vector<int> newer_, older_;  // the list by last place seen, newest first
  int newest_ = -1;
  std::array<std::vector<int>, kCellsASide * kCellsASide * kCellsASide> cells_;
};

// The colours close to a colour value, remembered for the values met again:
// in a picture most pixels repeat a value seen before. Kept across merges and
// told apart by a run number, so a merge starts without clearing it.
class CloseCache {
 public:
  static constexpr int kMostRemembered = 12;

  struct Entry {
    uint32_t key = 0;
    uint32_t run = 0;
    uint16_t known = 0;  // colours looked at when it was filled
    uint8_t size = 0;
    bool overflow = false;
    bool filled = false;
    std::array<uint16_t, kMostRemembered> colours{};
  };

  static CloseCache& ForThisThread() {
    thread_local CloseCache cache;
    return cache;
  }
  void NewRun() { ++run_; }

  // The entry for `p`, brought up to date with the colours added since; null
  // the first time a value is met (it may never come again) and when it has
  // more close colours than an entry holds.
  const Entry* For(Color32 p, const Colours& colours) {
    const uint32_t key = Rgb(p);
    const size_t home = (key * 0x9E3779B1u) >> (32 - kBits);
    Entry* found = nullptr;
    for (size_t probe = 0; probe < kProbes && !found; ++probe) {
      Entry& slot = entries_[(home + probe) & (entries_.size() - 1)];
      if (slot.run != run_) {
        // A free slot: the value is noted, and remembered when met again.
        slot = Entry{key, run_, 0, 0, true, {}};
        slot.filled = false;
        return nullptr;
      }
      if (slot.key == key) found = &slot;
    }
    if (!found) return nullptr;  // every slot taken by other values: not remembered
    Entry& entry = *found;
    if (!entry.filled) {
      entry.filled = true;
      entry.overflow = false;
      colours.ForEachCloseTo(p.r, p.g, p.b, [&](int colour) { Remember(entry, colour); });
      entry.known = static_cast<uint16_t>(colours.count());
    } else {
      for (int colour = entry.known; colour < colours.count(); ++colour) {
        if (colours.Close(colour, p.r, p.g, p.b)) Remember(entry, colour);
      }
      entry.known = static_cast<uint16_t>(colours.count());
    }
    return entry.overflow ? nullptr : &entry;
  }

 private:
  static constexpr int kBits = 12;
  static constexpr size_t kProbes = 4;

  static void Remember(Entry& entry, int colour) {
    if (entry.size == kMostRemembered) {
      entry.overflow = true;
      return;
    }
    entry.colours[entry.size++] = static_cast<uint16_t>(colour);
  }

  std::vector<Entry> entries_ = std::vector<Entry>(size_t{1} << kBits);
  uint32_t run_ = 0;
};

}  // namespace

int ColorMerge::Distance(Color32 p, Color32 q) {
  return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
}

void ColorMerge::Merge(std::span<Color32> c, int width) {
  const int n = static_cast<int>(c.size());
  if (n == 0) return;
  Colours colours;
  CloseCache& cache = CloseCache::ForThisThread();
  cache.NewRun();
  std::vector<int> colourOf(static_cast<size_t>(n));
  int white = -1;

  for (int i = 0; i < n; ++i) {
    const Color32 p = c[i];
    // A transparent pixel is never a colour to take (an opaque pixel would
    // vanish), so it is not filed among the colours the search looks at.
    if (p.a == 0) continue;
    if (IsBackground(p)) {
      if (white < 0) white = colours.Add(p);
      colourOf[i] = white;
      colours.Seen(white, i);
      continue;
    }
    int best = -1, bestDistance = 0;
    if (i - 1 >= 0 && c[i - 1].a != 0) best = i - 1, bestDistance = Distance(c[i - 1], p);
    if (width > 0 && i - width >= 0 && c[i - width].a != 0) {
      const int below = Distance(c[i - width], p);
      if (best < 0 || below < bestDistance) best = i - width, bestDistance = below;
    }
    int from = -1;
    if (best >= 0 && bestDistance <= kAlike) {
      from = best;
    } else if (i >= 2) {
      // The nearest earlier pixel (before i - 1) of any close colour.
      if (const CloseCache::Entry* entry = cache.For(p, colours)) {
        for (int k = 0; k < entry->size; ++k) from = std::max(from, colours.LastAtOrBefore(entry->colours[k], i - 2));
      } else {
        from = colours.NearestCloseBefore(i, p.r, p.g, p.b);
      }
    }
    if (from >= 0) {
      c[i] = c[from];
      colourOf[i] = colourOf[from];
    } else {
      colourOf[i] = colours.Add(p);  // unlike every earlier pixel
    }
    colours.Seen(colourOf[i], i);
  }
}
