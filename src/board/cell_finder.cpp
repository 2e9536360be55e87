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

float CentreDistanceSquared(const Tab& tab, engine::Vec2 p) {
  const float dx = tab.x + 0.5f - p.x, dy = tab.y + 0.5f - p.y;
  return dx * dx + dy * dy;
}

struct Candidate {
  float lowest;  // no cell inside is nearer than this
  int id;
  bool operator<(const Candidate& other) const { return lowest < other.lowest; }
};

}  // namespace

void CellFinder::Clear() {
  tabs_ = nullptr;
  numbers_ = bucketsAcross_ = bucketCount_ = blocksAcross_ = blockCount_ = 0;
  cells_.clear();
  placeOf_.clear();
  segments_.clear();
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
  for (Segment& segment : segments_) {
    segment.start = next;
    next += segment.count;
    segment.count = 0;
  }
  cells_.assign(next, -1);
  for (const Tab* tab : tabs) {
    if (!Valid(tab->nmb) || tab->drawedIs) continue;
    Segment& segment = segments_[SegmentIndex(tab->nmb, BucketOf(tab->x, tab->y))];
    const int32_t place = segment.start + segment.count++;
    cells_[place] = tab->indx;
    placeOf_[tab->indx] = place;
  }
}

void CellFinder::Remove(const Tab& tab) {
  if (static_cast<size_t>(tab.indx) >= placeOf_.size() || !Valid(tab.nmb)) return;
  const int32_t place = placeOf_[tab.indx];
  if (place < 0) return;
  const int bucket = BucketOf(tab.x, tab.y);
  Segment& segment = segments_[SegmentIndex(tab.nmb, bucket)];
  // The bucket's last cell takes the painted one's place.
  const int32_t last = segment.start + segment.count - 1;
  const int32_t moved = cells_[last];
  cells_[place] = moved;
  placeOf_[moved] = place;
  placeOf_[tab.indx] = -1;
  --segment.count;
  --blockLeft_[BlockIndex(tab.nmb, BlockOfBucket(bucket))];
  --remaining_[tab.nmb - 1];
}

int CellFinder::Total(int number) const { return Valid(number) ? total_[number - 1] : 0; }

int CellFinder::Remaining(int number) const { return Valid(number) ? remaining_[number - 1] : 0; }

Tab* CellFinder::Nearest(int number, engine::Vec2 point, const std::vector<int>& skip) const {
  if (!Valid(number) || remaining_[number - 1] == 0) return nullptr;
  const float blockSide = static_cast<float>(kBucketCells * kBlockBuckets);
  std::vector<Candidate> blocks;
  for (int block = 0; block < blockCount_; ++block) {
    if (blockLeft_[BlockIndex(number, block)] == 0) continue;
    const float x0 = (block % blocksAcross_) * blockSide, y0 = (block / blocksAcross_) * blockSide;
    blocks.push_back({DistanceSquaredTo(point, x0, y0, x0 + blockSide, y0 + blockSide), block});
  }
  std::sort(blocks.begin(), blocks.end());

  float best = std::numeric_limits<float>::infinity();
  Tab* found = nullptr;
  std::vector<Candidate> buckets;
  for (const Candidate& block : blocks) {
    if (block.lowest > best) break;
    buckets.clear();
    const int firstX = (block.id % blocksAcross_) * kBlockBuckets, firstY = (block.id / blocksAcross_) * kBlockBuckets;
    for (int by = firstY; by < std::min(firstY + kBlockBuckets, bucketsAcross_); ++by) {
      for (int bx = firstX; bx < std::min(firstX + kBlockBuckets, bucketsAcross_); ++bx) {
        const int bucket = by * bucketsAcross_ + bx;
        if (segments_[SegmentIndex(number, bucket)].count == 0) continue;
        const float x0 = static_cast<float>(bx * kBucketCells), y0 = static_cast<float>(by * kBucketCells);
        buckets.push_back({DistanceSquaredTo(point, x0, y0, x0 + kBucketCells, y0 + kBucketCells), bucket});
      }
    }
    std::sort(buckets.begin(), buckets.end());
    for (const Candidate& bucket : buckets) {
      if (bucket.lowest > best) break;
      const Segment& segment = segments_[SegmentIndex(number, bucket.id)];
      for (int32_t at = segment.start; at < segment.start + segment.count; ++at) {
        Tab* tab = (*tabs_)[cells_[at]];
        const float d = CentreDistanceSquared(*tab, point);
        if (d > best || (d == best && found && found->indx < tab->indx)) continue;
        if (std::find(skip.begin(), skip.end(), tab->indx) != skip.end()) continue;
        best = d;
        found = tab;
      }
    }
  }
  return found;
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
      const Segment& segment = segments_[SegmentIndex(number, by * bucketsAcross_ + bx)];
      for (int32_t at = segment.start; at < segment.start + segment.count; ++at) {
        const Tab& tab = *(*tabs_)[cells_[at]];
        const float cx = tab.x + 0.5f, cy = tab.y + 0.5f;
        if (cx >= area.x && cx <= x1 && cy >= area.y && cy <= y1) return true;
      }
    }
  }
  return false;
}
