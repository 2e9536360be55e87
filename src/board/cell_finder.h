#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/bounds.h"
#include "platform/core/math.h"

class Tab;

// The unpainted cells of every colour number, kept as a pyramid of 8 × 8
// bit masks per number, so that "the unpainted cell of number n nearest to
// this point" and "is any of them inside this rectangle" look at a few
// masks near the point, never at every cell. A bucket of 8 × 8 cells holds
// one bit a cell; a node of the next level one bit for each of its 8 × 8
// buckets with cells left, and so on up to one node for the whole picture.
// A lookup goes down from the top, the children nearest the point first,
// and into a child only while its nearest side could still beat the best
// cell so far: an empty stretch of the picture costs a bit test, however
// large, and the cost follows how far the answer is in levels, not in cells.
// Only the buckets that held unpainted cells when the picture opened keep a
// mask; a number's buckets are found by counting bits of the level above.
// Painting a cell takes it out at constant cost: one bit, and one bit a
// level where a node empties. Points and rectangles are in cell units:
// cell (x, y) covers [x, x + 1) × [y, y + 1).
class CellFinder {
 public:
  static constexpr int kFanOut = 8;  // a node's side in nodes (or cells) of the level below

  // Sorts the unpainted cells of `tabs` (a picture `side` cells across,
  // colour numbers 1 to `numbers`); counts every cell of each number.
  void Build(const std::vector<Tab*>& tabs, int side, int numbers);
  void Clear();
  // The cell was painted; a cell already out is left alone.
  void Remove(const Tab& tab);

  // Cells of colour number n, painted or not; 0 for a number not in the picture.
  int Total(int number) const;
  int Remaining(int number) const;

  // The unpainted cell of `number` nearest to `point` (by its centre; the
  // lower cell index on equal distance), leaving out cells whose index is
  // in `skip`; null when there is none.
  Tab* Nearest(int number, engine::Vec2 point, const std::vector<int>& skip = {}) const;
  // Whether an unpainted cell of `number` has its centre inside `area`.
  bool AnyWithin(int number, const engine::Rect& area) const;

  // The memory its arrays hold, in bytes.
  size_t Bytes() const;

 private:
  // Level 1 is the buckets (a bit a cell), level l a node of 8^l cells a
  // side; the top level has one node.
  static constexpr int kMostLevels = 5;
  static_assert(1 << (3 * kMostLevels) >= engine::bounds::kBoardSide);
  static constexpr int Shift(int level) { return 3 * level; }  // log2 of a level-l node's side in cells

  struct Query;
  void Visit(Query& query, int level, int nx, int ny) const;
  bool AnyIn(int number, int level, int nx, int ny, const int (&cells)[4]) const;
  // A number's node (nx, ny) of level l >= 2, in live_[l].
  size_t NodeIndex(int number, int level, int nx, int ny) const {
    return static_cast<size_t>(number - 1) * count_[level] + static_cast<size_t>(ny) * across_[level] + nx;
  }
  // Where bucket (bx, by) of a number keeps its cells in buckets_; -1 when
  // it had none when the picture opened.
  int32_t BucketIndex(int number, int bx, int by) const;
  bool Valid(int number) const { return number >= 1 && number <= numbers_; }
  bool InPicture(int x, int y) const { return x >= 0 && y >= 0 && x < side_ && y < side_; }
  size_t CellAt(int x, int y) const { return static_cast<size_t>(x) * side_ + y; }

  const std::vector<Tab*>* tabs_ = nullptr;
  int numbers_ = 0;
  int side_ = 0;
  int levels_ = 0;
  std::array<int, kMostLevels + 1> across_{}, count_{};  // by level: nodes a side, nodes in all
  std::vector<uint64_t> buckets_;                        // a bit a cell, row by row, of every bucket that had cells
  // By (number, level-2 node): a bit for each of its buckets that had
  // cells, and the first of them in buckets_.
  std::vector<uint64_t> hadCells_;
  std::vector<int32_t> firstBucket_;
  // By level from 2, by (number, node): a bit for each child with cells left.
  std::array<std::vector<uint64_t>, kMostLevels + 1> live_;
  std::vector<int32_t> indexAt_;    // by cell (x, y), column by column: its index, -1 for none
  std::vector<int32_t> total_;      // by number - 1
  std::vector<int32_t> remaining_;  // by number - 1
  // Scratch of Nearest, kept so a lookup allocates nothing: the cells to
  // leave out, by bucket.
  mutable std::vector<std::pair<int32_t, uint64_t>> skipped_;
};
