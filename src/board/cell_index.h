#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Which cell, if any, lies at each position of a square board, in about a
// fifth of a byte a position. The board numbers its cells in the order it
// scans them, column by column and each column bottom up, so a cell's index
// is the count of cells before it in that order: a bit per position marks
// the cells, and each 64 positions of a column keep the index of their first.
class CellIndex {
 public:
  // `side` positions a side, none of them a cell yet.
  void Reset(int side);
  // Position (x, y), within the side, holds a cell.
  void Add(int x, int y) { bits_[WordOf(x, y)] |= uint64_t{1} << (y & 63); }
  // Counts the cells once every one is added; At answers only after it.
  void Finish();
  void Clear();

  // Whether (x, y), within the side, holds a cell.
  bool Has(int x, int y) const { return bits_[WordOf(x, y)] >> (y & 63) & 1; }
  // The index of the cell at (x, y), within the side; -1 for none.
  int32_t At(int x, int y) const {
    const size_t w = WordOf(x, y);
    const uint64_t bit = uint64_t{1} << (y & 63);
    if (!(bits_[w] & bit)) return -1;
    return first_[w] + __builtin_popcountll(bits_[w] & (bit - 1));
  }
  bool empty() const { return bits_.empty(); }
  size_t Bytes() const { return bits_.capacity() * sizeof(bits_[0]) + first_.capacity() * sizeof(first_[0]); }

 private:
  size_t WordOf(int x, int y) const { return static_cast<size_t>(x) * wordsPerColumn_ + (y >> 6); }

  int wordsPerColumn_ = 0;
  std::vector<uint64_t> bits_;  // by column, 64 rows a word
  std::vector<int32_t> first_;  // by word: the index of its first cell
};
