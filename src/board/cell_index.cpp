/*
 * Marks cells as bits, then turns the marks into running counts: Finish stores how many cells
 * precede each word, and At adds one popcount.
 */
#include "board/cell_index.h"

void CellIndex::Reset(int side) {
  wordsPerColumn_ = side > 0 ? (side + 63) / 64 : 0;
  const size_t words = static_cast<size_t>(side > 0 ? side : 0) * wordsPerColumn_;
  bits_.assign(words, 0);
  first_.assign(words, 0);
}

void CellIndex::Finish() {
  int32_t before = 0;
  for (size_t w = 0; w < bits_.size(); ++w) {
    first_[w] = before;
    before += __builtin_popcountll(bits_[w]);
  }
}

void CellIndex::Clear() {
  wordsPerColumn_ = 0;
  bits_ = {};
  first_ = {};
}
