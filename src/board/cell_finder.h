#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/cell_index.h"
#include "platform/core/math.h"

class Tab;

// The cells of every colour number, for the hint: "the unpainted cell of
// number n nearest to this point" and "is any of them inside this
// rectangle", and each number's counts. Each number keeps the places of its
// cells in one run of a shared list, column by column, and a bit beside
// each place while its cell is unpainted: painting a cell clears its bit
// (found by a binary search), and a lookup reads the number's unpainted
// places from the point's column outwards, a word of bits at a time past
// painted ones, until a column lies farther than the best so far. At
// 1024 × 1024 cells that is well inside a frame, and it costs about four
// bytes a cell. The runs are made the first time a lookup needs them (a
// picture opens with the whole of it in view, where the answer needs none);
// until then a bit per cell index keeps which cells are unpainted. Points
// and rectangles are in cell units: cell (x, y) covers [x, x + 1) × [y, y + 1).
class CellFinder {
 public:
  // Lists the cells of `tabs` (indexed by cell index; a picture `side` cells
  // across, colour numbers 1 to `numbers`) and which are unpainted.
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
  // A place: column in the high half, row in the low one, so that places
  // sort column by column.
  static uint32_t PlaceOf(int x, int y) { return static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(y); }
  static int XOf(uint32_t place) { return static_cast<int>(place >> 16); }
  static int YOf(uint32_t place) { return static_cast<int>(place & 0xFFFF); }

  // A cell as the list gives it: its place, its number (negative when
  // painted) and its index.
  struct Listed {
    uint32_t place;
    int32_t number;
    int32_t index;
  };
  bool Lists(const Tab& tab) const;
  // The runs, once: from the cells and the unpainted bits by cell index.
  void MakeRuns() const;
  // Each number's run and bits from the listed cells, in the board's order
  // or another.
  void PlaceRuns(const std::vector<Listed>& cells, bool inBoardOrder) const;

  bool Valid(int number) const { return number >= 1 && number < static_cast<int>(first_.size()); }
  // Where a number's run begins and ends in places_.
  int RunBegin(int number) const { return Valid(number) ? first_[number - 1] : 0; }
  int RunEnd(int number) const { return Valid(number) ? first_[number] : 0; }
  // The first unpainted place at or after `at`, before `end` (else `end`),
  // and the last one before `at`, at or after `begin` (else begin - 1).
  int NextUnpainted(int at, int end) const;
  int LastUnpaintedBefore(int at, int begin) const;
  // The cell index at a place of the list.
  int32_t IndexAt(uint32_t place) const;

  const std::vector<Tab*>* tabs_ = nullptr;
  int side_ = 0;
  std::vector<int32_t> first_;      // by number: where its run starts; one more at the end
  std::vector<int32_t> remaining_;  // by number - 1
  std::vector<uint64_t> open_;      // until the runs are made: a bit for each unpainted cell, by index
  // The runs, made by the first lookup that needs them.
  mutable bool runs_ = false;
  mutable std::vector<uint32_t> places_;     // every number's run, number 1 first
  mutable std::vector<uint64_t> unpainted_;  // a bit for each place whose cell is unpainted
  // A place's rank among all places column by column; that is its cell
  // index when the cells are listed that way (the board's own order),
  // else `indexByRank_` holds it.
  mutable CellIndex rankAt_;
  mutable std::vector<int32_t> indexByRank_;
};
