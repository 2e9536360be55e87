#include "board/cell_finder.h"

#include <algorithm>
#include <limits>

#include "board/tab.h"

namespace {

// Squared distance from p to the nearest point of [x0, x1) × [y0, y1).
float DistanceSquaredTo(engine::Vec2 p, float x0, float y0, float x1, float y1) {
  const float dx = p.x < x0 ? x0 - p.x : (p.x > x1 ? p.x - x1 : 0);
  const float dy = p.y < y0 ? y0 - p.y : (p.y > y1 ? p.y - y1 : 0);
  return dx * dx + dy * dy;
}

}  // namespace

void CellFinder::Clear() {
  tabs_ = nullptr;
  numbers_ = bucketsAcross_ = bucketCount_ = blocksAcross_ = blockCount_ = 0;
  cells_.clear();
  placeOf_.clear();
  segments_.clear();
  rowStart_.clear();
  blockLeft_.clear();
  total_.clear();
  remaining_.clear();
}

void CellFinder::Build(const std::vector<Tab*>& tabs, int side, int numbers) {
  Clear();
  tabs_ = &tabs;
  numbers_ = numbers;
  bucketsAcross_ = std::max(1, (side + kBucketCells - 1) / kBucketCells);
  bucketCount_ = bucketsAcross_ * bucketsAcross_;
  blocksAcross_ = (bucketsAcross_ + kBlockBuckets - 1) / kBlockBuckets;
  blockCount_ = blocksAcross_ * blocksAcross_;
  segments_.assign(static_cast<size_t>(numbers) * bucketCount_, {});
  blockLeft_.assign(static_cast<size_t>(numbers) * blockCount_, 0);
  total_.assign(numbers, 0);
  remaining_.assign(numbers, 0);
  placeOf_.assign(tabs.size(), -1);

  // A counting sort by (number, bucket): one pass to count, one to place.
  for (const Tab* tab : tabs) {
    if (!Valid(tab->nmb)) continue;
    ++total_[tab->nmb - 1];
    if (tab->drawedIs) continue;
    ++remaining_[tab->nmb - 1];
    const int bucket = BucketOf(tab->x, tab->y);
    ++segments_[SegmentIndex(tab->nmb, bucket)].count;
    ++blockLeft_[BlockIndex(tab->nmb, BlockOfBucket(bucket))];
  }
  int32_t next = 0;
  rowStart_.assign(static_cast<size_t>(numbers) * bucketsAcross_, 0);
  for (size_t s = 0; s < segments_.size(); ++s) {
    if (s % bucketsAcross_ == 0) rowStart_[s / bucketsAcross_] = next;
    Segment& segment = segments_[s];
    segment.offset = static_cast<uint16_t>(next - rowStart_[s / bucketsAcross_]);
    next += segment.count;
    segment.count = 0;
  }
  cells_.assign(next, Cell{});
  for (const Tab* tab : tabs) {
    if (!Valid(tab->nmb) || tab->drawedIs) continue;
    const size_t s = SegmentIndex(tab->nmb, BucketOf(tab->x, tab->y));
    const int32_t place = StartOf(s) + segments_[s].count++;
    cells_[place] = {tab->x, tab->y, tab->indx};
    placeOf_[tab->indx] = place;
  }
}

void CellFinder::Remove(const Tab& tab) {
  if (static_cast<size_t>(tab.indx) >= placeOf_.size() || !Valid(tab.nmb)) return;
  const int32_t place = placeOf_[tab.indx];
  if (place < 0) return;
  const int bucket = BucketOf(tab.x, tab.y);
  const size_t s = SegmentIndex(tab.nmb, bucket);
  Segment& segment = segments_[s];
  // The bucket's last cell takes the painted one's place.
  const int32_t last = StartOf(s) + segment.count - 1;
  const Cell moved = cells_[last];
  cells_[place] = moved;
  placeOf_[moved.index] = place;
  placeOf_[tab.indx] = -1;
  --segment.count;
  --blockLeft_[BlockIndex(tab.nmb, BlockOfBucket(bucket))];
  --remaining_[tab.nmb - 1];
}

int CellFinder::Total(int number) const { return Valid(number) ? total_[number - 1] : 0; }

int CellFinder::Remaining(int number) const { return Valid(number) ? remaining_[number - 1] : 0; }

// The nearest candidate first, so that its cells set a bound that rules
// out most of the others; the rest are looked at only while their lower
// bound beats the best so far. No sorting: a few dozen candidates at most.
template <class Visit>
void CellFinder::BestFirst(std::vector<Candidate>& candidates, const float& best, Visit visit) {
  if (candidates.empty()) return;
  const auto nearest = std::min_element(candidates.begin(), candidates.end());
  std::iter_swap(candidates.begin(), nearest);
  for (const Candidate& candidate : candidates) {
    if (candidate.lowest <= best) visit(candidate.id);
  }
}

Tab* CellFinder::Nearest(int number, engine::Vec2 point, const std::vector<int>& skip) const {
  if (!Valid(number) || remaining_[number - 1] == 0) return nullptr;
  float best = std::numeric_limits<float>::infinity();
  int32_t foundIndex = -1;
  auto scanBucket = [&](int bucket) {
    const size_t s = SegmentIndex(number, bucket);
    const Cell* first = cells_.data() + StartOf(s);
    for (const Cell* cell = first; cell != first + segments_[s].count; ++cell) {
      const float dx = cell->x + 0.5f - point.x, dy = cell->y + 0.5f - point.y;
      const float d = dx * dx + dy * dy;
      if (d > best || (d == best && foundIndex < cell->index)) continue;
      if (!skip.empty() && std::find(skip.begin(), skip.end(), cell->index) != skip.end()) continue;
      best = d;
      foundIndex = cell->index;
    }
  };
  const auto found = [&]() -> Tab* { return foundIndex < 0 ? nullptr : (*tabs_)[foundIndex]; };
  auto scanBlock = [&](int block) {
    buckets_.clear();
    const int firstX = (block % blocksAcross_) * kBlockBuckets, firstY = (block / blocksAcross_) * kBlockBuckets;
    const int lastX = std::min(firstX + kBlockBuckets, bucketsAcross_),
              lastY = std::min(firstY + kBlockBuckets, bucketsAcross_);
    for (int by = firstY; by < lastY; ++by) {
      const size_t row = SegmentIndex(number, by * bucketsAcross_);
      for (int bx = firstX; bx < lastX; ++bx) {
        if (segments_[row + bx].count == 0) continue;
        const float x0 = static_cast<float>(bx * kBucketCells), y0 = static_cast<float>(by * kBucketCells);
        const float lowest = DistanceSquaredTo(point, x0, y0, x0 + kBucketCells, y0 + kBucketCells);
        if (lowest <= best) buckets_.push_back({lowest, by * bucketsAcross_ + bx});
      }
    }
    BestFirst(buckets_, best, scanBucket);
  };
  // Rings of buckets round the point's own first: the answer is nearly
  // always a bucket or two away, however large the picture. Once ring r is
  // done, every cell farther out is at least r buckets away.
  const int across = bucketsAcross_ * kBucketCells;
  if (point.x >= 0 && point.y >= 0 && point.x < across && point.y < across) {
    const int cx = static_cast<int>(point.x) / kBucketCells, cy = static_cast<int>(point.y) / kBucketCells;
    // How far the point is from its own bucket's nearest side: every bucket
    // outside ring r is at least r buckets and that much away.
    const float edge = std::min({point.x - cx * kBucketCells, (cx + 1) * kBucketCells - point.x,
                                 point.y - cy * kBucketCells, (cy + 1) * kBucketCells - point.y});
    for (int r = 0; r <= kRings; ++r) {
      for (int by = cy - r; by <= cy + r; ++by) {
        if (by < 0 || by >= bucketsAcross_) continue;
        const bool edgeRow = by == cy - r || by == cy + r;
        for (int bx = cx - r; bx <= cx + r; bx += edgeRow ? 1 : 2 * r) {
          if (bx >= 0 && bx < bucketsAcross_ && segments_[SegmentIndex(number, by * bucketsAcross_ + bx)].count > 0)
            scanBucket(by * bucketsAcross_ + bx);
          if (r == 0) break;
        }
      }
      const float reach = static_cast<float>(r * kBucketCells) + edge;
      if (foundIndex >= 0 && best <= reach * reach) return found();
    }
  }
  // Far away, or from outside the picture: whole blocks with cells left, nearest first.
  const float blockSide = static_cast<float>(kBucketCells * kBlockBuckets);
  blocks_.clear();
  for (int block = 0; block < blockCount_; ++block) {
    if (blockLeft_[BlockIndex(number, block)] == 0) continue;
    const float x0 = (block % blocksAcross_) * blockSide, y0 = (block / blocksAcross_) * blockSide;
    blocks_.push_back({DistanceSquaredTo(point, x0, y0, x0 + blockSide, y0 + blockSide), block});
  }

  BestFirst(blocks_, best, scanBlock);
  return found();
}

bool CellFinder::AnyWithin(int number, const engine::Rect& area) const {
  if (!Valid(number) || remaining_[number - 1] == 0 || bucketsAcross_ == 0) return false;
  const auto clampBucket = [this](float cells) {
    return std::clamp(static_cast<int>(cells) / kBucketCells, 0, bucketsAcross_ - 1);
  };
  const float x1 = area.x + area.width, y1 = area.y + area.height;
  if (x1 < 0 || y1 < 0) return false;
  for (int by = clampBucket(std::max(0.f, area.y)); by <= clampBucket(y1); ++by) {
    for (int bx = clampBucket(std::max(0.f, area.x)); bx <= clampBucket(x1); ++bx) {
      const size_t s = SegmentIndex(number, by * bucketsAcross_ + bx);
      const int32_t start = StartOf(s);
      for (int32_t at = start; at < start + segments_[s].count; ++at) {
        const Cell& cell = cells_[at];
        const float cx = cell.x + 0.5f, cy = cell.y + 0.5f;
        if (cx >= area.x && cx <= x1 && cy >= area.y && cy <= y1) return true;
      }
    }
  }
  return false;
}

size_t CellFinder::Bytes() const {
  const auto bytes = [](const auto& v) { return v.capacity() * sizeof(v[0]); };
  return bytes(cells_) + bytes(placeOf_) + bytes(segments_) + bytes(rowStart_) + bytes(blockLeft_) + bytes(total_) +
         bytes(remaining_) + bytes(blocks_) + bytes(buckets_);
}
