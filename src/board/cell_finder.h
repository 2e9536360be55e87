#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

class Tab;

// The unpainted cells of every colour number as bits, so that "the unpainted
// cell of number n nearest to this point" and "is any of them inside this
// rectangle" look at a few words near the point, never at every cell. The
// picture is cut into buckets of 8 × 8 cells and blocks of 8 × 8 buckets: a
// bucket holds a bit for each of its cells, a number's block a bit for each
// of its buckets with cells left, and the number a bit for each block with
// any, row by row. Both lower levels are the same 8 × 8 word, read the same
// way: rows nearest the point first and in each row the bits nearest it, each
// found with a bit scan on a byte. A lookup first reads the 8 × 8 buckets
// round the point, cut from the four blocks they straddle, so it costs the
// same wherever the point lies; only when the best cell so far could be
// beaten from past them does it go on, and reads a bucket or a block only
// while its nearest cell could still beat the best: an empty stretch of the
// picture costs a bit scan however long it is. On a picture of up to a word
// of buckets a side (512 cells) the number also keeps a word per row of
// buckets, a bit for each with cells left, and a word of the rows with any:
// the search past the window takes those rows nearest the point first and in
// each its buckets nearest first, so that it costs a load and two bit scans a
// row however far the answer lies. Larger pictures go on by blocks, nearest
// first. Only the buckets that held unpainted cells when the picture opened
// keep a mask, found by counting the bits of their block: a picture of 256
// colours does not pay for 256 mostly empty buckets at every place. Painting
// a cell takes it out at constant cost: its bit, and its bucket's, block's
// and row's bits when they empty. A number down to its last few cells keeps
// them in a list too, and a lookup looks at each: its cells lie anywhere, far
// apart, and the list costs the same however large the picture. Points and
// rectangles are in cell units: cell (x, y) covers [x, x + 1) × [y, y + 1).
class CellFinder {
 public:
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
  static constexpr int kBucketCells = 8;   // a bucket's side in cells: its 64 cells fill a word
  static constexpr int kBlockBuckets = 8;  // a block's side in buckets: its 64 buckets fill a word
  // A number with no more cells left than this keeps them in a list too,
  // and a lookup looks at each.
  static constexpr int kFewCells = 24;
  struct FewCell {
    int16_t x, y;
    int32_t index;
  };
  struct Query;
  void Scan(Query& query, int bx, int by) const;
  // The buckets of `mask` (bit 8 j + k: bucket (bx + k, by + j)) nearest
  // the point first, each scanned while it could beat the best.
  void ScanBuckets(Query& query, uint64_t mask, int bx, int by) const;
  // Everything past the 8 × 8 buckets at (wx, wy), nearest the point first.
  void ScanPast(Query& query, int wx, int wy) const;
  // The blocks nearest the point first, past the 8 × 8 buckets at (wx, wy).
  void ScanBlocks(Query& query, int wx, int wy) const;
  // On a picture of up to a word of buckets a side: the rows of buckets in
  // `rows` nearest the point first, and in each its buckets the same way;
  // of the 8 rows from wy, only the buckets in `inWindowRows`.
  void ScanRows(Query& query, uint64_t rows, int wy, uint64_t inWindowRows) const;
  Tab* Few(Query& query) const;
  void ListFew(int number);
  // Where block (x, y) of a number keeps its bits.
  size_t BlockAt(int number, int x, int y) const {
    return (static_cast<size_t>(number - 1) * blocksAcross_ + y) * blocksAcross_ + x;
  }
  // Where a number's row of blocks keeps its bits: (number, block row, word).
  size_t RowWord(int number, int y, int word) const {
    return (static_cast<size_t>(number - 1) * blocksAcross_ + y) * wordsPerRow_ + word;
  }
  // The buckets of a number's block (x, y) with cells left.
  uint64_t LiveBuckets(int number, int x, int y) const { return live_[BlockAt(number, x, y)]; }
  // Where bucket (bx, by) of a number keeps its cells in buckets_; -1 when
  // it had none when the picture opened.
  int32_t BucketIndex(int number, int bx, int by) const;
  bool Valid(int number) const { return number >= 1 && number <= numbers_; }
  bool InPicture(int x, int y) const { return x >= 0 && y >= 0 && x < side_ && y < side_; }
  size_t CellAt(int x, int y) const { return static_cast<size_t>(x) * side_ + y; }

  const std::vector<Tab*>* tabs_ = nullptr;
  int numbers_ = 0;
  int side_ = 0;
  int bucketsAcross_ = 0;
  int blocksAcross_ = 0;
  int wordsPerRow_ = 0;            // words of a row of blocks, a bit a block
  std::vector<uint64_t> buckets_;  // a bit a cell, row by row, of every bucket that had cells
  // By (number, block): a bit for each bucket that had cells, the first
  // of them in buckets_, and a bit for each with cells left.
  std::vector<uint64_t> hadCells_;
  std::vector<int32_t> firstBucket_;
  std::vector<uint64_t> live_;
  // By (number, block row, word): a bit for each block with cells left;
  // by (number, word): a bit for each row of blocks with any.
  std::vector<uint64_t> liveBlocks_;
  std::vector<uint64_t> liveRows_;
  // On a picture of up to a word of buckets a side: by (number, row of
  // buckets), a bit for each bucket with cells left; by number, a bit for
  // each row of buckets with any.
  std::vector<uint64_t> bucketRows_;
  std::vector<uint64_t> bucketRowsLive_;
  // By number, kFewCells each, once any number has that few left: the
  // cells left of each number that has no more.
  std::vector<FewCell> few_;
  std::vector<int32_t> indexAt_;    // by cell (x, y), column by column: its index, -1 for none
  std::vector<int32_t> total_;      // by number - 1
  std::vector<int32_t> remaining_;  // by number - 1
};
