#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/bounds.h"
#include "platform/core/math.h"

class Tab;

// The unpainted cells of every colour number, sorted into square buckets of
// the picture, so that "the unpainted cell of number n nearest to this
// point" and "is any of them inside this rectangle" look at a few buckets
// near the point, never at every cell. Buckets sit in blocks of buckets with
// counts of their own, so a number whose last cells lie far away skips the
// empty blocks instead of walking every empty bucket between.
// Painting a cell takes it out at constant cost. Points and rectangles are
// in cell units: cell (x, y) covers [x, x + 1) × [y, y + 1).
class CellFinder {
 public:
  static constexpr int kBucketCells = 8;  // a bucket's side in cells
  static constexpr int kBlockBuckets = 8;
  static constexpr int kRings = 3;  // rings of buckets looked at round the point before whole blocks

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
  // Packed, and placed from the start of its bucket row: a picture of 256
  // colours has 256 segments per bucket, most of them empty, so their size
  // is most of what the lookup costs per cell.
#pragma pack(push, 1)
  struct Segment {
    uint16_t offset = 0;  // its first cell, counted from its row's first
    uint8_t count = 0;    // a bucket holds at most kBucketCells² cells
  };
#pragma pack(pop)
  static_assert(kBucketCells * kBucketCells <= 255);
  // A row of buckets of the largest board holds fewer cells than an offset counts.
  static_assert(engine::bounds::kBoardSide * kBucketCells <= 65535);
  size_t SegmentIndex(int number, int bucket) const { return static_cast<size_t>(number - 1) * bucketCount_ + bucket; }
  // Where segment s's cells start in cells_.
  int32_t StartOf(size_t s) const { return rowStart_[s / bucketsAcross_] + segments_[s].offset; }
  size_t BlockIndex(int number, int block) const { return static_cast<size_t>(number - 1) * blockCount_ + block; }
  int BucketOf(int x, int y) const { return (y / kBucketCells) * bucketsAcross_ + x / kBucketCells; }
  int BlockOfBucket(int bucket) const {
    return (bucket / bucketsAcross_ / kBlockBuckets) * blocksAcross_ + (bucket % bucketsAcross_) / kBlockBuckets;
  }
  bool Valid(int number) const { return number >= 1 && number <= numbers_; }

  const std::vector<Tab*>* tabs_ = nullptr;
  int numbers_ = 0;
  int bucketsAcross_ = 0, bucketCount_ = 0;
  int blocksAcross_ = 0, blockCount_ = 0;
  // A cell as the lookup reads it, kept beside its bucket's others so a
  // lookup never touches the cells themselves.
  struct Cell {
    int16_t x = 0, y = 0;
    int32_t index = -1;
  };
  std::vector<Cell> cells_;         // bucket by bucket of each number
  std::vector<int32_t> placeOf_;    // by cell index: its place in cells_, -1 once painted
  std::vector<Segment> segments_;   // by (number, bucket)
  std::vector<int32_t> rowStart_;   // by (number, bucket row): its first cell in cells_
  std::vector<int32_t> blockLeft_;  // by (number, block): unpainted cells
  std::vector<int32_t> total_;      // by number - 1
  std::vector<int32_t> remaining_;  // by number - 1
  // Scratch of Nearest, kept so a lookup allocates nothing.
  struct Candidate {
    float lowest;  // no cell inside is nearer than this
    int id;
    bool operator<(const Candidate& other) const { return lowest < other.lowest; }
  };
  mutable std::vector<Candidate> blocks_, buckets_;
  template <class Visit>
  static void BestFirst(std::vector<Candidate>& candidates, const float& best, Visit visit);
};
