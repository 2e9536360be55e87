#include "board/cell_finder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "board/tab.h"

namespace {

constexpr float kFar = std::numeric_limits<float>::infinity();

// A bit for each row of an 8 × 8 mask that holds anything.
unsigned RowsOf(uint64_t mask) {
  mask |= mask >> 4;
  mask |= mask >> 2;
  mask |= mask >> 1;
  mask &= 0x0101010101010101ull;
  return static_cast<unsigned>((mask * 0x0102040810204080ull) >> 56);
}

// The highest set bit of `bits` at or below `at` (-1 for none), and the
// lowest at or above (8 for none); `bits` holds eight.
int HighestUpTo(unsigned bits, int at) {
  if (at < 0) return -1;
  bits &= (2u << at) - 1;
  return bits ? 31 - std::countl_zero(bits) : -1;
}
int LowestFrom(unsigned bits, int at) {
  if (at > 7) return 8;
  bits &= ~((1u << at) - 1);
  return bits ? std::countr_zero(bits) : 8;
}

// A coordinate as a whole cell, held inside what int arithmetic can take.
int CellOf(float at) {
  constexpr float kLimit = 1 << 20;
  if (!(at > -kLimit)) return -(1 << 20);  // NaN too
  if (at > kLimit) return 1 << 20;
  return static_cast<int>(std::floor(at));
}

// How far `at` is from the nearest centre of the cells [first, first + size).
// For a single cell this is exactly |centre - at|, as a walk over the cells
// would work it out, so distances compare the same.
float Gap(float at, int first, int size) {
  const float low = static_cast<float>(first) + 0.5f, high = static_cast<float>(first + size) - 0.5f;
  return at < low ? low - at : (at > high ? at - high : 0);
}

// The children of an 8 × 8 node (each `1 << shift` cells a side, the node's
// first cell at (ox, oy)) that have the bit set in `mask`, nearest the point
// first: rows outward from the point's row, and in each row outward from
// its column. A child is handed to `visit` only while its nearest centre
// is no farther than `best` (which the visits lower); past it, the rest of
// the row, and past a row, the rows beyond it, are farther still.
template <class Visit>
void NearFirst(uint64_t mask, int ox, int oy, int shift, engine::Vec2 point, const float& best, Visit visit) {
  const int size = 1 << shift;
  const unsigned rows = RowsOf(mask);
  const int row = std::clamp((CellOf(point.y) - oy) >> shift, 0, 7);
  const int column = std::clamp((CellOf(point.x) - ox) >> shift, 0, 7);
  int up = HighestUpTo(rows, row), down = LowestFrom(rows, row + 1);
  while (up >= 0 || down < 8) {
    const float gapUp = up >= 0 ? Gap(point.y, oy + up * size, size) : kFar;
    const float gapDown = down < 8 ? Gap(point.y, oy + down * size, size) : kFar;
    const bool upward = gapUp <= gapDown;
    const int j = upward ? up : down;
    const float gy = upward ? gapUp : gapDown;
    const float gy2 = gy * gy;
    if (!(gy2 <= best)) return;
    if (upward) {
      up = HighestUpTo(rows, up - 1);
    } else {
      down = LowestFrom(rows, down + 1);
    }
    const unsigned cells = static_cast<unsigned>(mask >> (8 * j)) & 0xFF;
    int left = HighestUpTo(cells, column), right = LowestFrom(cells, column + 1);
    while (left >= 0 || right < 8) {
      const float gapLeft = left >= 0 ? Gap(point.x, ox + left * size, size) : kFar;
      const float gapRight = right < 8 ? Gap(point.x, ox + right * size, size) : kFar;
      const bool leftward = gapLeft <= gapRight;
      const float gx = leftward ? gapLeft : gapRight;
      const float bound = gx * gx + gy2;
      if (!(bound <= best)) break;
      const int k = leftward ? left : right;
      if (leftward) {
        left = HighestUpTo(cells, left - 1);
      } else {
        right = LowestFrom(cells, right + 1);
      }
      visit(k, j, bound);
    }
  }
}

}  // namespace

struct CellFinder::Query {
  int number;
  engine::Vec2 point;
  float best = kFar;
  int32_t found = -1;
};

void CellFinder::Clear() {
  tabs_ = nullptr;
  numbers_ = side_ = levels_ = 0;
  across_.fill(0);
  count_.fill(0);
  buckets_.clear();
  hadCells_.clear();
  firstBucket_.clear();
  for (auto& level : live_) level.clear();
  indexAt_.clear();
  total_.clear();
  remaining_.clear();
}

void CellFinder::Build(const std::vector<Tab*>& tabs, int side, int numbers) {
  Clear();
  tabs_ = &tabs;
  numbers_ = std::max(0, numbers);
  side_ = std::clamp(side, 1, 1 << Shift(kMostLevels));
  levels_ = 2;  // a level of buckets under one node at least
  while ((1 << Shift(levels_)) < side_) ++levels_;
  for (int level = 1; level <= levels_; ++level) {
    across_[level] = (side_ + (1 << Shift(level)) - 1) >> Shift(level);
    count_[level] = across_[level] * across_[level];
  }
  indexAt_.assign(static_cast<size_t>(side_) * side_, -1);
  total_.assign(numbers_, 0);
  remaining_.assign(numbers_, 0);
  hadCells_.assign(static_cast<size_t>(numbers_) * count_[2], 0);

  // One pass over the cells: their places, the counts, and which buckets
  // of each number have cells, with the unpainted cells noted for the
  // second pass, which reads only these notes.
  struct Unpainted {
    int32_t number;
    int16_t x, y;
  };
  std::vector<Unpainted> unpainted;
  unpainted.reserve(tabs.size());
  for (const Tab* tab : tabs) {
    const int number = tab->nmb, x = tab->x, y = tab->y;
    if (!Valid(number) || !InPicture(x, y)) continue;
    indexAt_[CellAt(x, y)] = tab->indx;
    ++total_[number - 1];
    if (tab->drawedIs) continue;
    ++remaining_[number - 1];
    const int bx = x >> 3, by = y >> 3;
    hadCells_[NodeIndex(number, 2, bx >> 3, by >> 3)] |= uint64_t{1} << ((by & 7) * 8 + (bx & 7));
    unpainted.push_back({number, tab->x, tab->y});
  }
  firstBucket_.resize(hadCells_.size());
  int32_t next = 0;
  for (size_t node = 0; node < hadCells_.size(); ++node) {
    firstBucket_[node] = next;
    next += std::popcount(hadCells_[node]);
  }
  buckets_.assign(next, 0);
  // Cells of a column run through a bucket eight at a time, mostly of one number.
  int lastNumber = 0, lastBx = -1, lastBy = -1;
  uint64_t* bucket = nullptr;
  for (const Unpainted& cell : unpainted) {
    const int bx = cell.x >> 3, by = cell.y >> 3;
    if (cell.number != lastNumber || bx != lastBx || by != lastBy) {
      bucket = &buckets_[BucketIndex(cell.number, bx, by)];
      lastNumber = cell.number;
      lastBx = bx;
      lastBy = by;
    }
    *bucket |= uint64_t{1} << ((cell.y & 7) * 8 + (cell.x & 7));
  }

  // The levels above: every bucket that had cells has them still.
  live_[2] = hadCells_;
  for (int level = 3; level <= levels_; ++level) {
    live_[level].assign(static_cast<size_t>(numbers_) * count_[level], 0);
    for (int number = 1; number <= numbers_; ++number) {
      for (int ny = 0; ny < across_[level - 1]; ++ny) {
        for (int nx = 0; nx < across_[level - 1]; ++nx) {
          if (live_[level - 1][NodeIndex(number, level - 1, nx, ny)] == 0) continue;
          live_[level][NodeIndex(number, level, nx >> 3, ny >> 3)] |= uint64_t{1} << ((ny & 7) * 8 + (nx & 7));
        }
      }
    }
  }
}

int32_t CellFinder::BucketIndex(int number, int bx, int by) const {
  const size_t node = NodeIndex(number, 2, bx >> 3, by >> 3);
  const uint64_t bit = uint64_t{1} << ((by & 7) * 8 + (bx & 7));
  const uint64_t had = hadCells_[node];
  if (!(had & bit)) return -1;
  return firstBucket_[node] + std::popcount(had & (bit - 1));
}

void CellFinder::Remove(const Tab& tab) {
  const int number = tab.nmb, x = tab.x, y = tab.y;
  if (!Valid(number) || !InPicture(x, y) || indexAt_[CellAt(x, y)] != tab.indx) return;
  int nx = x >> 3, ny = y >> 3;
  const int32_t at = BucketIndex(number, nx, ny);
  const uint64_t bit = uint64_t{1} << ((y & 7) * 8 + (x & 7));
  if (at < 0 || !(buckets_[at] & bit)) return;
  --remaining_[number - 1];
  buckets_[at] &= ~bit;
  // An emptied node clears its bit in its parent, up to the top.
  bool emptied = buckets_[at] == 0;
  for (int level = 2; emptied && level <= levels_; ++level) {
    uint64_t& mask = live_[level][NodeIndex(number, level, nx >> 3, ny >> 3)];
    mask &= ~(uint64_t{1} << ((ny & 7) * 8 + (nx & 7)));
    emptied = mask == 0;
    nx >>= 3;
    ny >>= 3;
  }
}

int CellFinder::Total(int number) const { return Valid(number) ? total_[number - 1] : 0; }

int CellFinder::Remaining(int number) const { return Valid(number) ? remaining_[number - 1] : 0; }

void CellFinder::Visit(Query& query, int level, int nx, int ny) const {
  if (level > 1) {
    const uint64_t mask = live_[level][NodeIndex(query.number, level, nx, ny)];
    const int shift = Shift(level);
    NearFirst(mask, nx << shift, ny << shift, shift - 3, query.point, query.best,
              [&](int k, int j, float) { Visit(query, level - 1, nx * kFanOut + k, ny * kFanOut + j); });
    return;
  }
  const int32_t at = BucketIndex(query.number, nx, ny);
  uint64_t cells = buckets_[at];
  if (!skipped_.empty()) {
    auto left = std::lower_bound(skipped_.begin(), skipped_.end(), std::pair<int32_t, uint64_t>{at, 0});
    for (; left != skipped_.end() && left->first == at; ++left) cells &= ~left->second;
  }
  const int ox = nx * kFanOut, oy = ny * kFanOut;
  NearFirst(cells, ox, oy, 0, query.point, query.best, [&](int k, int j, float distance) {
    const int32_t index = indexAt_[CellAt(ox + k, oy + j)];
    // Equally near: the lower index.
    if (distance < query.best || query.found < 0 || index < query.found) {
      query.best = distance;
      query.found = index;
    }
  });
}

Tab* CellFinder::Nearest(int number, engine::Vec2 point, const std::vector<int>& skip) const {
  if (!Valid(number) || remaining_[number - 1] == 0) return nullptr;
  skipped_.clear();
  for (const int index : skip) {
    if (index < 0 || static_cast<size_t>(index) >= tabs_->size()) continue;
    const Tab& tab = *(*tabs_)[index];
    if (tab.nmb != number || !InPicture(tab.x, tab.y) || indexAt_[CellAt(tab.x, tab.y)] != index) continue;
    const int32_t at = BucketIndex(number, tab.x >> 3, tab.y >> 3);
    if (at >= 0) skipped_.push_back({at, uint64_t{1} << ((tab.y & 7) * 8 + (tab.x & 7))});
  }
  std::sort(skipped_.begin(), skipped_.end());
  Query query{number, point};
  Visit(query, levels_, 0, 0);
  return query.found < 0 ? nullptr : (*tabs_)[query.found];
}

// Whether a cell of `number` under node (nx, ny) of `level` lies in the
// cells [x0, x1] × [y0, y1] (`cells`), which overlap the node.
bool CellFinder::AnyIn(int number, int level, int nx, int ny, const int (&cells)[4]) const {
  const int shift = Shift(level), childShift = shift - 3;
  const int ox = nx << shift, oy = ny << shift;
  uint64_t mask = 0;
  if (level > 1) {
    mask = live_[level][NodeIndex(number, level, nx, ny)];
  } else if (const int32_t at = BucketIndex(number, nx, ny); at >= 0) {
    mask = buckets_[at];
  }
  // The children the rectangle overlaps.
  const int k0 = std::max(0, (cells[0] - ox) >> childShift), k1 = std::min(7, (cells[1] - ox) >> childShift);
  const int j0 = std::max(0, (cells[2] - oy) >> childShift), j1 = std::min(7, (cells[3] - oy) >> childShift);
  const uint64_t columns = ((2ull << k1) - 1) & ~((1ull << k0) - 1);
  uint64_t overlap = 0;
  for (int j = j0; j <= j1; ++j) overlap |= columns << (8 * j);
  mask &= overlap;
  if (level == 1 || mask == 0) return mask != 0;
  const int size = 1 << childShift;
  for (; mask; mask &= mask - 1) {
    const int bit = std::countr_zero(mask), k = bit & 7, j = bit >> 3;
    const int cx = ox + k * size, cy = oy + j * size;
    // A child wholly inside has a cell inside.
    if (cx >= cells[0] && cx + size - 1 <= cells[1] && cy >= cells[2] && cy + size - 1 <= cells[3]) return true;
    if (AnyIn(number, level - 1, nx * kFanOut + k, ny * kFanOut + j, cells)) return true;
  }
  return false;
}

bool CellFinder::AnyWithin(int number, const engine::Rect& area) const {
  if (!Valid(number) || remaining_[number - 1] == 0) return false;
  const float x1 = area.x + area.width, y1 = area.y + area.height;
  // The cells whose centre c has low <= c <= high, as whole cells.
  // Held just outside the picture, so the steps below stay few.
  const float lowest = -4, highest = static_cast<float>(side_) + 4;
  const auto first = [&](float low) {
    low = std::clamp(low, lowest, highest);
    int cell = CellOf(low);
    while (static_cast<float>(cell) + 0.5f < low) ++cell;
    while (static_cast<float>(cell - 1) + 0.5f >= low) --cell;
    return cell;
  };
  const auto last = [&](float high) {
    high = std::clamp(high, lowest, highest);
    int cell = CellOf(high);
    while (static_cast<float>(cell) + 0.5f > high) --cell;
    while (static_cast<float>(cell + 1) + 0.5f <= high) ++cell;
    return cell;
  };
  const int cells[4] = {std::max(0, first(area.x)), std::min(side_ - 1, last(x1)), std::max(0, first(area.y)),
                        std::min(side_ - 1, last(y1))};
  if (cells[0] > cells[1] || cells[2] > cells[3]) return false;
  return AnyIn(number, levels_, 0, 0, cells);
}

size_t CellFinder::Bytes() const {
  const auto bytes = [](const auto& v) { return v.capacity() * sizeof(v[0]); };
  size_t all = bytes(buckets_) + bytes(hadCells_) + bytes(firstBucket_) + bytes(indexAt_) + bytes(total_) +
               bytes(remaining_) + bytes(skipped_);
  for (const auto& level : live_) all += bytes(level);
  return all;
}
