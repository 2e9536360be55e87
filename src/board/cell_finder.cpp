#include "board/cell_finder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "board/tab.h"

namespace {

// A coordinate as a whole cell, held inside the picture's reach (NaN too).
int CellOf(float at, int side) {
  if (!(at > -1)) return -1;
  if (at > static_cast<float>(side)) return side;
  return static_cast<int>(std::floor(at));
}

}  // namespace

void CellFinder::Clear() {
  tabs_ = nullptr;
  side_ = 0;
  first_ = {};
  remaining_ = {};
  open_ = {};
  runs_ = false;
  places_ = {};
  unpainted_ = {};
  rankAt_.Clear();
  indexByRank_ = {};
}

bool CellFinder::Lists(const Tab& tab) const {
  return Valid(tab.nmb) && tab.x >= 0 && tab.y >= 0 && tab.x < side_ && tab.y < side_;
}

// Only the counts now, in one pass over the cells: the runs wait for a lookup.
void CellFinder::Build(const std::vector<Tab*>& tabs, int side, int numbers) {
  Clear();
  tabs_ = &tabs;
  side_ = std::clamp(side, 1, 1 << 15);
  numbers = std::max(0, numbers);
  first_.assign(static_cast<size_t>(numbers) + 1, 0);
  remaining_.assign(numbers, 0);
  open_.assign((tabs.size() + 63) / 64, 0);
  for (size_t i = 0; i < tabs.size(); ++i) {
    const Tab& tab = *tabs[i];
    if (!Lists(tab)) continue;
    ++first_[tab.nmb];
    if (tab.drawedIs) continue;
    ++remaining_[tab.nmb - 1];
    open_[i / 64] |= uint64_t{1} << (i % 64);
  }
  for (int number = 1; number <= numbers; ++number) first_[number] += first_[number - 1];
}

void CellFinder::MakeRuns() const {
  if (runs_ || !tabs_) return;
  runs_ = true;
  // One pass over the cells, which lie all over the memory.
  const std::vector<Tab*>& tabs = *tabs_;
  std::vector<Listed> cells;
  cells.reserve(tabs.size());
  for (size_t i = 0; i < tabs.size(); ++i) {
    const Tab& tab = *tabs[i];
    if (!Lists(tab)) continue;
    const bool open = open_[i / 64] >> (i % 64) & 1;
    cells.push_back({PlaceOf(tab.x, tab.y), open ? tab.nmb : -tab.nmb, tab.indx});
  }
  // The board lists its cells column by column and numbers them in that order.
  bool inBoardOrder = true;
  for (size_t i = 0; i < cells.size() && inBoardOrder; ++i)
    inBoardOrder = cells[i].index == static_cast<int32_t>(i) && (i == 0 || cells[i].place > cells[i - 1].place);
  PlaceRuns(cells, inBoardOrder);
}

void CellFinder::PlaceRuns(const std::vector<Listed>& cells, bool inBoardOrder) const {
  const int numbers = static_cast<int>(remaining_.size());
  places_.resize(cells.size());
  unpainted_.assign((places_.size() + 63) / 64, 0);
  rankAt_.Reset(side_);
  const auto markUnpainted = [&](size_t at) { unpainted_[at / 64] |= uint64_t{1} << (at % 64); };
  // Each number's run, in the order the cells are listed.
  std::vector<int32_t> next(first_.begin(), first_.end() - 1);
  for (const Listed& cell : cells) {
    const int number = std::abs(cell.number);
    const int32_t at = next[number - 1]++;
    places_[at] = cell.place;
    rankAt_.Add(XOf(cell.place), YOf(cell.place));
    if (inBoardOrder && cell.number > 0) markUnpainted(at);
  }
  rankAt_.Finish();
  if (inBoardOrder) return;
  // Any other order: each run sorted, each cell found back by place, and
  // each place's index kept.
  for (int number = 1; number <= numbers; ++number)
    std::sort(places_.begin() + first_[number - 1], places_.begin() + first_[number]);
  indexByRank_.assign(places_.size(), -1);
  for (const Listed& cell : cells) {
    indexByRank_[rankAt_.At(XOf(cell.place), YOf(cell.place))] = cell.index;
    if (cell.number < 0) continue;
    const auto run = places_.begin() + first_[cell.number - 1], end = places_.begin() + first_[cell.number];
    markUnpainted(std::lower_bound(run, end, cell.place) - places_.begin());
  }
}

int CellFinder::NextUnpainted(int at, int end) const {
  if (at >= end) return end;
  int word = at >> 6;
  uint64_t bits = unpainted_[word] & (~uint64_t{0} << (at & 63));
  while (!bits) {
    if (++word > (end - 1) >> 6) return end;
    bits = unpainted_[word];
  }
  return std::min(end, word * 64 + std::countr_zero(bits));
}

int CellFinder::LastUnpaintedBefore(int at, int begin) const {
  if (at <= begin) return begin - 1;
  int word = (at - 1) >> 6;
  uint64_t bits = unpainted_[word] & (~uint64_t{0} >> (63 - ((at - 1) & 63)));
  while (!bits) {
    if (--word < begin >> 6) return begin - 1;
    bits = unpainted_[word];
  }
  return std::max(begin - 1, word * 64 + 63 - std::countl_zero(bits));
}

int32_t CellFinder::IndexAt(uint32_t place) const {
  const int32_t rank = rankAt_.At(XOf(place), YOf(place));
  return indexByRank_.empty() ? rank : indexByRank_[rank];
}

void CellFinder::Remove(const Tab& tab) {
  if (!Lists(tab)) return;
  if (!runs_) {
    // Without runs the cell is its index's bit, when the index is its own.
    const size_t i = static_cast<size_t>(tab.indx);
    if (tab.indx < 0 || i >= tabs_->size() || (*tabs_)[i] != &tab) return;
    uint64_t& word = open_[i / 64];
    const uint64_t mask = uint64_t{1} << (i % 64);
    if (!(word & mask)) return;
    word &= ~mask;
    --remaining_[tab.nmb - 1];
    return;
  }
  const auto begin = places_.begin() + RunBegin(tab.nmb), end = places_.begin() + RunEnd(tab.nmb);
  const uint32_t place = PlaceOf(tab.x, tab.y);
  const auto at = std::lower_bound(begin, end, place);
  if (at == end || *at != place || IndexAt(place) != tab.indx) return;
  const size_t bit = at - places_.begin();
  uint64_t& word = unpainted_[bit / 64];
  const uint64_t mask = uint64_t{1} << (bit % 64);
  if (!(word & mask)) return;
  word &= ~mask;
  --remaining_[tab.nmb - 1];
}

int CellFinder::Total(int number) const { return RunEnd(number) - RunBegin(number); }

int CellFinder::Remaining(int number) const { return Valid(number) ? remaining_[number - 1] : 0; }

// From the point's column outwards on both sides, while a column could
// still hold a cell as near as the best so far.
Tab* CellFinder::Nearest(int number, engine::Vec2 point, const std::vector<int>& skip) const {
  if (Remaining(number) == 0) return nullptr;
  MakeRuns();
  std::vector<uint32_t> shown;
  for (const int index : skip) {
    if (index >= 0 && index < static_cast<int>(tabs_->size()))
      shown.push_back(PlaceOf((*tabs_)[index]->x, (*tabs_)[index]->y));
  }
  std::sort(shown.begin(), shown.end());
  float best = std::numeric_limits<float>::infinity();
  int found = -1;  // in places_
  // False once no cell past this one can be as near: `reach`, how far
  // across it lies at least, only grows from here.
  const auto consider = [&](int at, float reach) {
    if (reach * reach > best) return false;
    const uint32_t place = places_[at];
    // A centre's distance as a walk over the cells works it out, so that distances compare the same.
    const float gx = static_cast<float>(XOf(place)) + 0.5f - point.x;
    const float gy = static_cast<float>(YOf(place)) + 0.5f - point.y;
    const float distance = gx * gx + gy * gy;
    if (!(distance <= best) || std::binary_search(shown.begin(), shown.end(), place)) return true;
    // Equally near: the lower index.
    if (distance < best || found < 0 || IndexAt(place) < IndexAt(places_[found])) {
      best = distance;
      found = at;
    }
    return true;
  };
  const auto gapX = [&](int at) { return static_cast<float>(XOf(places_[at])) + 0.5f - point.x; };
  const int begin = RunBegin(number), end = RunEnd(number);
  const uint32_t column = PlaceOf(std::clamp(CellOf(point.x, side_), 0, side_ - 1), 0);
  const int middle =
      static_cast<int>(std::lower_bound(places_.begin() + begin, places_.begin() + end, column) - places_.begin());
  for (int at = NextUnpainted(middle, end); at < end; at = NextUnpainted(at + 1, end)) {
    if (!consider(at, std::max(gapX(at), 0.f))) break;
  }
  for (int at = LastUnpaintedBefore(middle, begin); at >= begin; at = LastUnpaintedBefore(at, begin)) {
    if (!consider(at, gapX(at))) break;
  }
  return found < 0 ? nullptr : (*tabs_)[IndexAt(places_[found])];
}

// The columns whose centres could lie inside, and in each the rows that
// could, each found with a binary search; the unpainted places there are
// checked as a walk over the cells would check them.
bool CellFinder::AnyWithin(int number, const engine::Rect& area) const {
  if (Remaining(number) == 0) return false;
  const float right = area.x + area.width, top = area.y + area.height;
  const int x0 = std::max(0, CellOf(area.x, side_) - 1), x1 = std::min(side_ - 1, CellOf(right, side_) + 1);
  const int y0 = std::max(0, CellOf(area.y, side_) - 1), y1 = std::min(side_ - 1, CellOf(top, side_) + 1);
  if (x0 > x1 || y0 > y1) return false;
  // Every centre inside: any unpainted cell is (the whole picture in view).
  if (area.x <= 0.5f && area.y <= 0.5f && right >= side_ - 0.5f && top >= side_ - 0.5f) return true;
  MakeRuns();
  const auto runEnd = places_.begin() + RunEnd(number);
  auto from = std::lower_bound(places_.begin() + RunBegin(number), runEnd, PlaceOf(x0, y0));
  while (from != runEnd && XOf(*from) <= x1) {
    const int x = XOf(*from);
    from = std::lower_bound(from, runEnd, PlaceOf(x, y0));
    const auto to = std::upper_bound(from, runEnd, PlaceOf(x, y1));
    const int end = static_cast<int>(to - places_.begin());
    for (int at = NextUnpainted(static_cast<int>(from - places_.begin()), end); at < end;
         at = NextUnpainted(at + 1, end)) {
      const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(YOf(places_[at])) + 0.5f;
      if (cx >= area.x && cx <= right && cy >= area.y && cy <= top) return true;
    }
    from = std::lower_bound(to, runEnd, PlaceOf(x + 1, y0));
  }
  return false;
}

size_t CellFinder::Bytes() const {
  const auto bytes = [](const auto& v) { return v.capacity() * sizeof(v[0]); };
  return bytes(places_) + bytes(unpainted_) + bytes(first_) + bytes(remaining_) + bytes(open_) + rankAt_.Bytes() +
         bytes(indexByRank_);
}
