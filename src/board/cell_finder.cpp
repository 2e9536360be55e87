#include "board/cell_finder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "board/tab.h"

namespace {

constexpr float kFar = std::numeric_limits<float>::infinity();

// The set bits of a word, without a call where the processor has no count
// of its own.
int Ones(uint64_t bits) {
  bits -= (bits >> 1) & 0x5555555555555555ull;
  bits = (bits & 0x3333333333333333ull) + ((bits >> 2) & 0x3333333333333333ull);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return static_cast<int>((bits * 0x0101010101010101ull) >> 56);
}

// A bit for each row of a bucket's cells that holds any.
unsigned RowsOf(uint64_t cells) {
  cells |= cells >> 4;
  cells |= cells >> 2;
  cells |= cells >> 1;
  cells &= 0x0101010101010101ull;
  return static_cast<unsigned>((cells * 0x0102040810204080ull) >> 56);
}

// The highest set bit at or below `at` of bits kept in words (-1 for
// none), and the lowest at or above, below `end` (`end` for none).
[[gnu::always_inline]] inline int HighestUpTo(const uint64_t* words, int at) {
  if (at < 0) return -1;
  int word = at >> 6;
  uint64_t bits = words[word] & (~uint64_t{0} >> (63 - (at & 63)));
  while (!bits) {
    if (--word < 0) return -1;
    bits = words[word];
  }
  return word * 64 + 63 - std::countl_zero(bits);
}
[[gnu::always_inline]] inline int LowestFrom(const uint64_t* words, int at, int end) {
  if (at >= end) return end;
  int word = at >> 6;
  const int last = (end - 1) >> 6;
  uint64_t bits = words[word] & (~uint64_t{0} << (at & 63));
  while (!bits) {
    if (++word > last) return end;
    bits = words[word];
  }
  return std::min(end, word * 64 + std::countr_zero(bits));
}

// A coordinate as a whole cell, held inside what int arithmetic can take.
int CellOf(float at) {
  constexpr float kLimit = 1 << 20;
  if (!(at > -kLimit)) return -(1 << 20);  // NaN too
  if (at > kLimit) return 1 << 20;
  return static_cast<int>(std::floor(at));
}

}  // namespace

struct CellFinder::Query {
  int number;
  engine::Vec2 point;
  int cellX, cellY;      // the cell under the point, if it were in the picture
  int bucketX, bucketY;  // the bucket under it, or the nearest one in the picture
  const std::vector<int>& skip;
  float best = kFar;
  int32_t found = -1;
};

inline int32_t CellFinder::BucketIndex(int number, int bx, int by) const {
  const size_t block = BlockAt(number, bx / kBlockBuckets, by / kBlockBuckets);
  const uint64_t bit = uint64_t{1} << ((by % kBlockBuckets) * kBlockBuckets + bx % kBlockBuckets);
  const uint64_t had = hadCells_[block];
  if (!(had & bit)) return -1;
  return firstBucket_[block] + Ones(had & (bit - 1));
}

void CellFinder::Clear() {
  tabs_ = nullptr;
  numbers_ = side_ = bucketsAcross_ = blocksAcross_ = wordsPerRow_ = 0;
  buckets_.clear();
  hadCells_.clear();
  firstBucket_.clear();
  live_.clear();
  liveBlocks_.clear();
  liveRows_.clear();
  bucketRows_.clear();
  bucketRowsLive_.clear();
  few_.clear();
  indexAt_.clear();
  total_.clear();
  remaining_.clear();
}

void CellFinder::Build(const std::vector<Tab*>& tabs, int side, int numbers) {
  Clear();
  tabs_ = &tabs;
  numbers_ = std::max(0, numbers);
  side_ = std::clamp(side, 1, 1 << 15);
  bucketsAcross_ = (side_ + kBucketCells - 1) / kBucketCells;
  blocksAcross_ = (bucketsAcross_ + kBlockBuckets - 1) / kBlockBuckets;
  wordsPerRow_ = (blocksAcross_ + 63) / 64;
  indexAt_.assign(static_cast<size_t>(side_) * side_, -1);
  total_.assign(numbers_, 0);
  remaining_.assign(numbers_, 0);
  hadCells_.assign(static_cast<size_t>(numbers_) * blocksAcross_ * blocksAcross_, 0);

  // One pass over the cells: their places, the counts, which buckets of
  // each number have cells, and their cells. The board lists its cells
  // column by column, so a bucket's cells come in eight short runs, one a
  // column, and a bucket opened in a row of buckets stays the one open
  // there until the columns move on: its cells are gathered under the
  // order they came in and moved to their places at the end, a word a
  // bucket. Cells in another order are placed by a second pass. Pixel art
  // runs in flat colours down a column, so counts and cells are kept for
  // the run and written when the number or the bucket changes, not once a
  // cell: a write a cell to the same place would wait on the one before.
  struct Opened {
    int32_t number;
    int16_t bx, by;
  };
  std::vector<Opened> opened;
  std::vector<uint64_t> openedCells;
  // By (number, row of buckets): the bucket open there, its column + 1
  // above its place in `opened` (0: none yet).
  std::vector<uint64_t> openIn(static_cast<size_t>(numbers_) * bucketsAcross_, 0);
  liveBlocks_.assign(static_cast<size_t>(numbers_) * blocksAcross_ * wordsPerRow_, 0);
  liveRows_.assign(static_cast<size_t>(numbers_) * wordsPerRow_, 0);
  const bool byRows = bucketsAcross_ <= 64;
  bucketRows_.assign(byRows ? static_cast<size_t>(numbers_) * bucketsAcross_ : 0, 0);
  bucketRowsLive_.assign(byRows ? numbers_ : 0, 0);
  bool inColumns = true;
  // A bucket not open in its row: met for the first time, or out of the
  // board's order (-1: its cells are placed by a second pass).
  const auto openBucket = [&](int number, int bx, int by, uint64_t& open) -> int32_t {
    const int blockX = bx / kBlockBuckets, blockY = by / kBlockBuckets;
    const size_t block = BlockAt(number, blockX, blockY);
    const uint64_t bit = uint64_t{1} << ((by % kBlockBuckets) * kBlockBuckets + bx % kBlockBuckets);
    if (hadCells_[block] & bit) {
      inColumns = false;
      return -1;
    }
    hadCells_[block] |= bit;
    liveBlocks_[RowWord(number, blockY, blockX >> 6)] |= uint64_t{1} << (blockX & 63);
    liveRows_[static_cast<size_t>(number - 1) * wordsPerRow_ + (blockY >> 6)] |= uint64_t{1} << (blockY & 63);
    if (byRows) {
      bucketRows_[static_cast<size_t>(number - 1) * bucketsAcross_ + by] |= uint64_t{1} << bx;
      bucketRowsLive_[number - 1] |= uint64_t{1} << by;
    }
    const auto slot = static_cast<int32_t>(opened.size());
    opened.push_back({number, static_cast<int16_t>(bx), static_cast<int16_t>(by)});
    openedCells.push_back(0);
    open = static_cast<uint64_t>(bx + 1) << 32 | static_cast<uint32_t>(slot);
    return slot;
  };
  // Kept in locals: the stores below could otherwise be taken to change them.
  const unsigned numberCount = static_cast<unsigned>(numbers_), across = static_cast<unsigned>(side_);
  int32_t* const indexAt = indexAt_.data();
  int runNumber = 0, runTotal = 0;
  uint64_t lastBucket = ~uint64_t{0};  // number and bucket of the last unpainted cell
  int32_t slot = -1;
  uint64_t cells = 0;
  for (const Tab* tab : tabs) {
    const int number = tab->nmb, x = tab->x, y = tab->y;
    if (static_cast<unsigned>(number - 1) >= numberCount || static_cast<unsigned>(x) >= across ||
        static_cast<unsigned>(y) >= across)
      continue;
    indexAt[static_cast<size_t>(x) * across + y] = tab->indx;
    if (number != runNumber) {
      if (runNumber) total_[runNumber - 1] += runTotal;
      runNumber = number;
      runTotal = 0;
    }
    ++runTotal;
    if (tab->drawedIs) continue;
    const uint64_t bucket = static_cast<uint64_t>(number) << 32 | static_cast<uint32_t>((x >> 3) << 16 | (y >> 3));
    if (bucket != lastBucket) {
      if (slot >= 0) openedCells[slot] |= cells;
      cells = 0;
      lastBucket = bucket;
      uint64_t& open = openIn[static_cast<size_t>(number - 1) * bucketsAcross_ + (y >> 3)];
      slot = (open >> 32) == static_cast<uint64_t>((x >> 3) + 1) ? static_cast<int32_t>(open)
                                                                 : openBucket(number, x >> 3, y >> 3, open);
    }
    cells |= uint64_t{1} << (((y & 7) << 3) | (x & 7));
  }
  if (runNumber) total_[runNumber - 1] += runTotal;
  if (slot >= 0) openedCells[slot] |= cells;

  firstBucket_.resize(hadCells_.size());
  int32_t next = 0;
  for (size_t block = 0; block < hadCells_.size(); ++block) {
    firstBucket_[block] = next;
    next += Ones(hadCells_[block]);
  }
  buckets_.assign(next, 0);
  if (inColumns) {
    for (size_t i = 0; i < opened.size(); ++i) {
      buckets_[BucketIndex(opened[i].number, opened[i].bx, opened[i].by)] = openedCells[i];
      remaining_[opened[i].number - 1] += Ones(openedCells[i]);
    }
  } else {
    for (const Tab* tab : tabs) {
      const int number = tab->nmb, x = tab->x, y = tab->y;
      if (!Valid(number) || !InPicture(x, y) || tab->drawedIs) continue;
      buckets_[BucketIndex(number, x / kBucketCells, y / kBucketCells)] |=
          uint64_t{1} << ((y % kBucketCells) * kBucketCells + x % kBucketCells);
      ++remaining_[number - 1];
    }
  }
  // Every bucket that had cells has them still.
  live_ = hadCells_;
  for (int number = 1; number <= numbers_; ++number) {
    if (remaining_[number - 1] > 0 && remaining_[number - 1] <= kFewCells) ListFew(number);
  }
}

void CellFinder::Remove(const Tab& tab) {
  const int number = tab.nmb, x = tab.x, y = tab.y;
  if (!Valid(number) || !InPicture(x, y) || indexAt_[CellAt(x, y)] != tab.indx) return;
  const int bx = x / kBucketCells, by = y / kBucketCells;
  const int32_t at = BucketIndex(number, bx, by);
  const uint64_t bit = uint64_t{1} << ((y % kBucketCells) * kBucketCells + x % kBucketCells);
  if (at < 0 || !(buckets_[at] & bit)) return;
  const int left = --remaining_[number - 1];
  buckets_[at] &= ~bit;
  if (left < kFewCells) {
    FewCell* list = &few_[static_cast<size_t>(number - 1) * kFewCells];
    FewCell* const end = list + left;
    while (list->index != tab.indx) ++list;
    *list = *end;
  }
  if (left == kFewCells) ListFew(number);
  if (buckets_[at] != 0) return;
  // The bucket emptied: out of its row of buckets and the row out of the
  // number's rows once it empties; out of its block, the block out of its
  // row once it empties, and that row out of the number's rows.
  if (!bucketRows_.empty()) {
    uint64_t& line = bucketRows_[static_cast<size_t>(number - 1) * bucketsAcross_ + by];
    line &= ~(uint64_t{1} << bx);
    if (line == 0) bucketRowsLive_[number - 1] &= ~(uint64_t{1} << by);
  }
  const int blockX = bx / kBlockBuckets, blockY = by / kBlockBuckets;
  uint64_t& block = live_[BlockAt(number, blockX, blockY)];
  block &= ~(uint64_t{1} << ((by % kBlockBuckets) * kBlockBuckets + bx % kBlockBuckets));
  if (block != 0) return;
  uint64_t* row = &liveBlocks_[RowWord(number, blockY, 0)];
  row[blockX >> 6] &= ~(uint64_t{1} << (blockX & 63));
  if (std::all_of(row, row + wordsPerRow_, [](uint64_t word) { return word == 0; }))
    liveRows_[static_cast<size_t>(number - 1) * wordsPerRow_ + (blockY >> 6)] &= ~(uint64_t{1} << (blockY & 63));
}

int CellFinder::Total(int number) const { return Valid(number) ? total_[number - 1] : 0; }

int CellFinder::Remaining(int number) const { return Valid(number) ? remaining_[number - 1] : 0; }

// A bucket's cells, the point's row first and then the rows away from it
// on each side, and in each row the cells away from the point's column on
// each side, while they could still beat the best so far: on each side the
// distance only grows.
void CellFinder::Scan(Query& query, int bx, int by) const {
  const int32_t at = BucketIndex(query.number, bx, by);
  const uint64_t cells = buckets_[at];
  const int ox = bx * kBucketCells, oy = by * kBucketCells;
  // A cell's centre as a walk over the cells works it out, so distances compare the same.
  const float firstX = static_cast<float>(ox) + 0.5f, firstY = static_cast<float>(oy) + 0.5f;
  const int row = std::clamp(query.cellY - oy, 0, 7), column = std::clamp(query.cellX - ox, 0, 7);
  const unsigned upToColumn = (2u << column) - 1, upToRow = (2u << row) - 1;
  const auto scanRow = [&](int j, float gy2) __attribute__((always_inline)) {
    const unsigned line = static_cast<unsigned>(cells >> (8 * j)) & 0xFF;
    // False once the cell is farther than the best.
    const auto consider = [&](int k) __attribute__((always_inline)) {
      const float gx = std::abs(firstX + static_cast<float>(k) - query.point.x);
      const float distance = gx * gx + gy2;
      if (!(distance <= query.best)) return false;
      const int32_t index = indexAt_[CellAt(ox + k, oy + j)];
      // A cell shown already is passed over, and the next one along may still do.
      if (!query.skip.empty() && std::find(query.skip.begin(), query.skip.end(), index) != query.skip.end())
        return true;
      // Equally near: the lower index.
      if (distance < query.best || query.found < 0 || index < query.found) {
        query.best = distance;
        query.found = index;
      }
      return true;
    };
    for (unsigned left = line & upToColumn; left;) {
      const int k = 31 - std::countl_zero(left);
      if (!consider(k)) break;
      left &= ~(1u << k);
    }
    for (unsigned right = line & ~upToColumn; right; right &= right - 1) {
      if (!consider(std::countr_zero(right))) break;
    }
  };
  // No cell is nearer across than the nearest column holding any (worked
  // out as for a cell, so never past a cell's own): a row whose distance
  // with it cannot beat the best is passed over unread, which on a full
  // bucket beside the point leaves a row or two.
  uint64_t folded = cells | (cells >> 32);
  folded |= folded >> 16;
  folded |= folded >> 8;
  const unsigned columns = static_cast<unsigned>(folded) & 0xFF;
  if (columns == 0) return;
  float across = 0;
  if (!(columns & upToColumn)) {
    across = firstX + static_cast<float>(std::countr_zero(columns)) - query.point.x;
  } else if (!(columns & ~upToColumn)) {
    across = query.point.x - (firstX + static_cast<float>(31 - std::countl_zero(columns)));
  }
  const float across2 = across > 0 ? across * across : 0;
  const auto rowGap2 = [&](int j) {
    const float gy = std::abs(firstY + static_cast<float>(j) - query.point.y);
    return gy * gy;
  };
  const unsigned rows = RowsOf(cells);
  for (unsigned below = rows & upToRow; below;) {
    const int j = 31 - std::countl_zero(below);
    const float gy2 = rowGap2(j);
    if (!(gy2 + across2 <= query.best)) break;
    scanRow(j, gy2);
    below &= ~(1u << j);
  }
  for (unsigned above = rows & ~upToRow; above; above &= above - 1) {
    const int j = std::countr_zero(above);
    const float gy2 = rowGap2(j);
    if (!(gy2 + across2 <= query.best)) break;
    scanRow(j, gy2);
  }
}

// The last few cells of a number, each looked at in its list: however
// far apart they lie, the walk costs the same on any size of picture.
Tab* CellFinder::Few(Query& query) const {
  const FewCell* cell = &few_[static_cast<size_t>(query.number - 1) * kFewCells];
  const FewCell* const end = cell + remaining_[query.number - 1];
  for (; cell < end; ++cell) {
    // As a cell's distance is worked out everywhere else, so that ties compare the same.
    const float gx = std::abs(static_cast<float>(cell->x) + 0.5f - query.point.x);
    const float gy = std::abs(static_cast<float>(cell->y) + 0.5f - query.point.y);
    const float distance = gx * gx + gy * gy;
    if (!(distance <= query.best)) continue;
    const int32_t index = cell->index;
    if (!query.skip.empty() && std::find(query.skip.begin(), query.skip.end(), index) != query.skip.end()) continue;
    if (distance < query.best || query.found < 0 || index < query.found) {
      query.best = distance;
      query.found = index;
    }
  }
  return query.found < 0 ? nullptr : (*tabs_)[query.found];
}

// The cells a number has left, read from its bits into its list once they
// are few; from then on painting one takes it out of the list too.
void CellFinder::ListFew(int number) {
  if (few_.empty()) few_.resize(static_cast<size_t>(numbers_) * kFewCells);
  FewCell* list = &few_[static_cast<size_t>(number - 1) * kFewCells];
  const uint64_t* rows = &liveRows_[static_cast<size_t>(number - 1) * wordsPerRow_];
  for (int word = 0; word < wordsPerRow_; ++word) {
    for (uint64_t rowBits = rows[word]; rowBits; rowBits &= rowBits - 1) {
      const int blockY = word * 64 + std::countr_zero(rowBits);
      const uint64_t* line = &liveBlocks_[RowWord(number, blockY, 0)];
      for (int column = 0; column < wordsPerRow_; ++column) {
        for (uint64_t blockBits = line[column]; blockBits; blockBits &= blockBits - 1) {
          const int blockX = column * 64 + std::countr_zero(blockBits);
          for (uint64_t bucketBits = LiveBuckets(number, blockX, blockY); bucketBits; bucketBits &= bucketBits - 1) {
            const int place = std::countr_zero(bucketBits);
            const int bx = blockX * kBlockBuckets + (place & 7), by = blockY * kBlockBuckets + (place >> 3);
            for (uint64_t cells = buckets_[BucketIndex(number, bx, by)]; cells; cells &= cells - 1) {
              const int at = std::countr_zero(cells);
              const int x = bx * kBucketCells + (at & 7), y = by * kBucketCells + (at >> 3);
              *list++ = {static_cast<int16_t>(x), static_cast<int16_t>(y), indexAt_[CellAt(x, y)]};
            }
          }
        }
      }
    }
  }
}

namespace {

// How far the centres of `cells` cells from `first` on lie from `at` along
// one side, 0 when `at` is among them.
[[gnu::always_inline]] inline float Gap(float at, int first, int cells) {
  const float low = static_cast<float>(first) + 0.5f, high = low + static_cast<float>(cells - 1);
  return std::max(0.f, std::max(low - at, at - high));
}

// The bits of an 8 × 8 word in columns `low` to `high` and rows `bottom` to
// `top`.
inline uint64_t Rectangle(int low, int high, int bottom, int top) {
  if (low > high || bottom > top) return 0;
  const uint64_t columns = static_cast<uint64_t>(((2u << high) - 1) & ~((1u << low) - 1)) * 0x0101010101010101ull;
  return columns & (~uint64_t{0} << (8 * bottom)) & (~uint64_t{0} >> (8 * (7 - top)));
}

// Items along a line on both sides of the point, nearest first, the
// nearer side first: `below` gives the items on its near side one by one
// from the point outwards (-1 when none is left), `above` those on its far
// side (`end` when none is left), `gapBelow(i)` and `gapAbove(i)` how far
// item i on each side lies from the point along the line. An item whose
// squared gap with `bound2` added cannot beat the best so far ends its
// side, as everything past it is farther still; `visit` gets each other
// item with its squared gap.
template <class Below, class Above, class GapBelow, class GapAbove, class Visit>
[[gnu::always_inline]] inline void NearestFirst(Below below, Above above, int end, GapBelow gapBelow, GapAbove gapAbove,
                                                float bound2, const float& best, Visit visit) {
  int low = below.Next(), high = above.Next();
  float gapLow = low >= 0 ? gapBelow(low) : kFar, gapHigh = high < end ? gapAbove(high) : kFar;
  for (;;) {
    const bool lower = gapLow <= gapHigh;
    const float nearest = lower ? gapLow : gapHigh;
    if (nearest == kFar || !(nearest * nearest + bound2 <= best)) return;
    if (lower) {
      visit(low, nearest * nearest);
      low = below.Next();
      gapLow = low >= 0 ? gapBelow(low) : kFar;
    } else {
      visit(high, nearest * nearest);
      high = above.Next();
      gapHigh = high < end ? gapAbove(high) : kFar;
    }
  }
}
// The same with one gap for both sides.
template <class Below, class Above, class GapOf, class Visit>
[[gnu::always_inline]] inline void NearestFirst(Below below, Above above, int end, GapOf gap, float bound2,
                                                const float& best, Visit visit) {
  NearestFirst(below, above, end, gap, gap, bound2, best, visit);
}

// The set bits of a line at or below `at`, highest first, and those past
// it, lowest first (`kEnd`, the line's length, when none is left).
template <class Line>
struct LineDown {
  Line bits;
  LineDown(Line line, int at) : bits(line & ((Line{2} << at) - 1)) {}
  [[gnu::always_inline]] int Next() {
    if (!bits) return -1;
    const int k = static_cast<int>(std::bit_width(bits)) - 1;
    bits &= ~(Line{1} << k);
    return k;
  }
};
template <class Line, int kEnd>
struct LineUp {
  Line bits;
  LineUp(Line line, int at) : bits(line & ~((Line{2} << at) - 1)) {}
  [[gnu::always_inline]] int Next() {
    if (!bits) return kEnd;
    const int k = std::countr_zero(bits);
    bits &= bits - 1;
    return k;
  }
};
// An 8-bit line, as a row or column of an 8 × 8 word, and a whole word.
using BitsDown = LineDown<unsigned>;
using BitsUp = LineUp<unsigned, 8>;
using WordBitsDown = LineDown<uint64_t>;
using WordBitsUp = LineUp<uint64_t, 64>;
// The same for bits kept in words, below `end`.
struct WordsDown {
  const uint64_t* words;
  int at;
  [[gnu::always_inline]] int Next() {
    const int k = HighestUpTo(words, at);
    at = k - 1;
    return k;
  }
};
struct WordsUp {
  const uint64_t* words;
  int at, end;
  [[gnu::always_inline]] int Next() {
    const int k = LowestFrom(words, at + 1, end);
    at = k;
    return k;
  }
};

// The items of an 8 × 8 word (bit 8 j + k: the item (x + k, y + j), each
// `kCells` cells a side) nearest the point first: rows of the word away
// from the point's row (`row`) on both sides, and in each row the items
// away from its column (`column`) the same way.
template <int kCells, class Visit>
[[gnu::always_inline]] inline void Sweep(uint64_t mask, int x, int y, int column, int row, engine::Vec2 point,
                                         const float& best, Visit visit) {
  const auto gapX = [&](int k) __attribute__((always_inline)) { return Gap(point.x, (x + k) * kCells, kCells); };
  const auto gapY = [&](int j) __attribute__((always_inline)) { return Gap(point.y, (y + j) * kCells, kCells); };
  // No item is nearer across than the nearest column holding any: a row
  // whose distance with it cannot beat the best is passed over unread.
  uint64_t folded = mask | (mask >> 32);
  folded |= folded >> 16;
  folded |= folded >> 8;
  const unsigned columns = static_cast<unsigned>(folded) & 0xFF;
  const int leftColumn = BitsDown(columns, column).Next(), rightColumn = BitsUp(columns, column).Next();
  const float across = std::min(leftColumn >= 0 ? gapX(leftColumn) : kFar, rightColumn < 8 ? gapX(rightColumn) : kFar);
  const unsigned rows = RowsOf(mask);
  const auto visitRow = [&](int j, float gy2) __attribute__((always_inline)) {
    const unsigned line = static_cast<unsigned>(mask >> (8 * j)) & 0xFF;
    const auto visitItem = [&](int k, float) __attribute__((always_inline)) { visit(k, j); };
    NearestFirst(BitsDown(line, column), BitsUp(line, column), 8, gapX, gy2, best, visitItem);
  };
  NearestFirst(BitsDown(rows, row), BitsUp(rows, row), 8, gapY, across * across, best, visitRow);
}

}  // namespace

void CellFinder::ScanBuckets(Query& query, uint64_t mask, int bx, int by) const {
  if (!mask) return;
  Sweep<kBucketCells>(mask, bx, by, std::clamp(query.bucketX - bx, 0, 7), std::clamp(query.bucketY - by, 0, 7),
                      query.point, query.best, [&](int k, int j) { Scan(query, bx + k, by + j); });
}

// Rows of blocks with cells left, the point's first and then away from it
// on each side, and in each row its blocks the same way, each read while
// its nearest cell could beat the best; the 8 × 8 buckets at (wx, wy) were
// read already.
void CellFinder::ScanBlocks(Query& query, int wx, int wy) const {
  const int number = query.number, across = blocksAcross_;
  const int blockRow = query.bucketY / kBlockBuckets, blockColumn = query.bucketX / kBlockBuckets;
  constexpr int kBlockCells = kBucketCells * kBlockBuckets;
  const auto scanBlock = [&](int x, int y) {
    const int ox = x * kBlockBuckets, oy = y * kBlockBuckets;
    const uint64_t read =
        Rectangle(std::max(wx - ox, 0), std::min(wx + 7 - ox, 7), std::max(wy - oy, 0), std::min(wy + 7 - oy, 7));
    ScanBuckets(query, LiveBuckets(number, x, y) & ~read, ox, oy);
  };
  const auto gapX = [&](int x) { return Gap(query.point.x, x * kBlockCells, kBlockCells); };
  const auto gapY = [&](int y) { return Gap(query.point.y, y * kBlockCells, kBlockCells); };
  const uint64_t* rows = &liveRows_[static_cast<size_t>(number - 1) * wordsPerRow_];
  NearestFirst(WordsDown{rows, blockRow}, WordsUp{rows, blockRow, across}, across, gapY, 0, query.best,
               [&](int y, float gy2) {
                 const uint64_t* line = &liveBlocks_[RowWord(number, y, 0)];
                 NearestFirst(WordsDown{line, blockColumn}, WordsUp{line, blockColumn, across}, across, gapX, gy2,
                              query.best, [&](int x, float) { scanBlock(x, y); });
               });
}

// Rows of buckets with cells left among `rows`, the point's first and then
// away from it on each side, and in each row its buckets the same way,
// each found with a bit scan on the row's word and scanned while it could
// beat the best: a row costs the same however far its nearest bucket lies.
// In rows wy to wy + 7 only the buckets of `inWindowRows` are read.
void CellFinder::ScanRows(Query& query, uint64_t rows, int wy, uint64_t inWindowRows) const {
  const uint64_t* lines = &bucketRows_[static_cast<size_t>(query.number - 1) * bucketsAcross_];
  // Held here: the scans write to the query, and would have them read again.
  const engine::Vec2 point = query.point;
  const int column = query.bucketX, row = query.bucketY;
  // A bucket past the point's (the point's bucket is the nearest one in the
  // picture) lies wholly on one side of it, so one difference gives its gap,
  // the very one the full reckoning gives.
  const auto lowSide = [](float at, int bucket) __attribute__((always_inline)) {
    return static_cast<float>(bucket * kBucketCells) + 0.5f - at;
  };
  const auto highSide = [](float at, int bucket) __attribute__((always_inline)) {
    return at - (static_cast<float>(bucket * kBucketCells) + 0.5f + static_cast<float>(kBucketCells - 1));
  };
  const auto gapLeft = [&](int x) __attribute__((always_inline)) {
    return x == column ? Gap(point.x, x * kBucketCells, kBucketCells) : highSide(point.x, x);
  };
  const auto gapRight = [&](int x) __attribute__((always_inline)) { return lowSide(point.x, x); };
  const auto gapBelow = [&](int y) __attribute__((always_inline)) {
    return y == row ? Gap(point.y, y * kBucketCells, kBucketCells) : highSide(point.y, y);
  };
  const auto gapAbove = [&](int y) __attribute__((always_inline)) { return lowSide(point.y, y); };
  NearestFirst(
      WordBitsDown(rows, row), WordBitsUp(rows, row), 64, gapBelow, gapAbove, 0,
      query.best, [&](int y, float gy2) __attribute__((always_inline)) {
        uint64_t line = lines[y];
        if (static_cast<unsigned>(y - wy) < 8) line &= inWindowRows;
        NearestFirst(WordBitsDown(line, column), WordBitsUp(line, column), 64, gapLeft, gapRight, gy2, query.best,
                     [&](int x, float) { Scan(query, x, y); });
      });
}

// Past the 8 × 8 buckets at (wx, wy): by rows of buckets where a word holds
// one, leaving out the window's buckets in its rows, else by blocks.
void CellFinder::ScanPast(Query& query, int wx, int wy) const {
  if (!bucketRows_.empty())
    ScanRows(query, bucketRowsLive_[query.number - 1], wy, ~(uint64_t{0xFF} << wx));
  else
    ScanBlocks(query, wx, wy);
}

Tab* CellFinder::Nearest(int number, engine::Vec2 point, const std::vector<int>& skip) const {
  if (!Valid(number) || remaining_[number - 1] == 0) return nullptr;
  Query query{number, point, CellOf(point.x), CellOf(point.y), 0, 0, skip};
  if (remaining_[number - 1] <= kFewCells) return Few(query);
  const int across = bucketsAcross_;
  query.bucketX = std::clamp(query.cellX / kBucketCells, 0, across - 1);
  query.bucketY = std::clamp(query.cellY / kBucketCells, 0, across - 1);
  // The 8 × 8 buckets round the point first, cut from the (up to) four
  // blocks they straddle: the answer mostly lies there, and on any size of
  // picture they cost the same. Four buckets on the side of the point's
  // bucket it lies nearer, three on the other, so that they reach as far
  // as they can on every side; held inside the picture, so that near its
  // edge they reach farther in.
  const int wx = std::clamp(query.bucketX - ((query.cellX & 7) >= 4 ? 3 : 4), 0, std::max(0, across - 8));
  const int wy = std::clamp(query.bucketY - ((query.cellY & 7) >= 4 ? 3 : 4), 0, std::max(0, across - 8));
  const int blockX = wx / kBlockBuckets, blockY = wy / kBlockBuckets;
  const int ox = wx % kBlockBuckets, oy = wy % kBlockBuckets;
  // Columns 0 to 7 - ox of each row: the part of the window from the blocks on the left.
  const uint64_t fromLeft = static_cast<uint64_t>((0x100u >> ox) - 1) * 0x0101010101010101ull;
  uint64_t window = (LiveBuckets(number, blockX, blockY) >> (8 * oy) >> ox) & fromLeft;
  if (ox) window |= ((LiveBuckets(number, blockX + 1, blockY) >> (8 * oy)) << (8 - ox)) & ~fromLeft;
  if (oy) {
    const uint64_t below = LiveBuckets(number, blockX, blockY + 1) << (8 * (8 - oy));
    window |= (below >> ox) & fromLeft;
    if (ox) window |= ((LiveBuckets(number, blockX + 1, blockY + 1) << (8 * (8 - oy))) << (8 - ox)) & ~fromLeft;
  }
  ScanBuckets(query, window, wx, wy);
  // Every cell past them is farther than their nearest outer side (the
  // picture's edge has none beyond): when the best is nearer, it is the answer.
  const float left = wx > 0 ? point.x - static_cast<float>(wx * kBucketCells) : kFar;
  const float right = wx + 8 < across ? static_cast<float>((wx + 8) * kBucketCells) - point.x : kFar;
  const float below = wy > 0 ? point.y - static_cast<float>(wy * kBucketCells) : kFar;
  const float above = wy + 8 < across ? static_cast<float>((wy + 8) * kBucketCells) - point.y : kFar;
  const float reach = std::min({left, right, below, above});
  if (query.found < 0 || !(query.best < reach * reach)) ScanPast(query, wx, wy);
  return query.found < 0 ? nullptr : (*tabs_)[query.found];
}

bool CellFinder::AnyWithin(int number, const engine::Rect& area) const {
  if (!Valid(number) || remaining_[number - 1] == 0) return false;
  const float x1 = area.x + area.width, y1 = area.y + area.height;
  // The cells whose centre c has low <= c <= high, as whole cells; held
  // just outside the picture, so the steps stay few.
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
  const int cx0 = std::max(0, first(area.x)), cx1 = std::min(side_ - 1, last(x1));
  const int cy0 = std::max(0, first(area.y)), cy1 = std::min(side_ - 1, last(y1));
  if (cx0 > cx1 || cy0 > cy1) return false;
  const int bx0 = cx0 / kBucketCells, bx1 = cx1 / kBucketCells;
  const int by0 = cy0 / kBucketCells, by1 = cy1 / kBucketCells;
  const int blockX0 = bx0 / kBlockBuckets, blockX1 = bx1 / kBlockBuckets;
  const int blockY0 = by0 / kBlockBuckets, blockY1 = by1 / kBlockBuckets;
  const uint64_t* rows = &liveRows_[static_cast<size_t>(number - 1) * wordsPerRow_];
  for (int blockY = LowestFrom(rows, blockY0, blockY1 + 1); blockY <= blockY1;
       blockY = LowestFrom(rows, blockY + 1, blockY1 + 1)) {
    const uint64_t* line = &liveBlocks_[RowWord(number, blockY, 0)];
    const int oy = blockY * kBlockBuckets;
    for (int blockX = LowestFrom(line, blockX0, blockX1 + 1); blockX <= blockX1;
         blockX = LowestFrom(line, blockX + 1, blockX1 + 1)) {
      const int ox = blockX * kBlockBuckets;
      const uint64_t live = LiveBuckets(number, blockX, blockY);
      const uint64_t inRange =
          Rectangle(std::max(bx0 - ox, 0), std::min(bx1 - ox, 7), std::max(by0 - oy, 0), std::min(by1 - oy, 7));
      for (uint64_t bits = live & inRange; bits; bits &= bits - 1) {
        const int place = std::countr_zero(bits);
        const int bx = ox + (place & 7), by = oy + (place >> 3);
        const int cellX = bx * kBucketCells, cellY = by * kBucketCells;
        const int k0 = std::max(0, cx0 - cellX), k1 = std::min(7, cx1 - cellX);
        const int j0 = std::max(0, cy0 - cellY), j1 = std::min(7, cy1 - cellY);
        // A bucket wholly inside has a cell inside; at the edges, the cells inside.
        if (k0 == 0 && k1 == 7 && j0 == 0 && j1 == 7) return true;
        if (buckets_[BucketIndex(number, bx, by)] & Rectangle(k0, k1, j0, j1)) return true;
      }
    }
  }
  return false;
}

size_t CellFinder::Bytes() const {
  const auto bytes = [](const auto& v) { return v.capacity() * sizeof(v[0]); };
  return bytes(buckets_) + bytes(hadCells_) + bytes(firstBucket_) + bytes(live_) + bytes(liveBlocks_) +
         bytes(liveRows_) + bytes(bucketRows_) + bytes(bucketRowsLive_) + bytes(few_) + bytes(indexAt_) +
         bytes(total_) + bytes(remaining_);
}
