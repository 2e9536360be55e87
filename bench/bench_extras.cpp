// The genre extras against their budgets: the hint's nearest-cell lookup on
// 1024 × 1024 pictures, its slowest press against the 1 ms it may take of a
// frame; building its finder for a 200 × 200 picture of 256 colours and a
// 1024 × 1024 one (a small part of opening them) and the memory the finder
// keeps; and saving the paint order of 40,000 cells against saving the
// progress string of the same picture, each into a real preference file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "board/cell_finder.h"
#include "board/paint_order.h"
#include "board/progress_string.h"
#include "board/tab.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/pref_store.h"

namespace {

constexpr int kColours = 12;
constexpr int kHintSide = 1024;  // the largest picture the board opens
constexpr double kPressBudgetMicroseconds = 1000;

// A well-stirred hash of a patch, so that colours and painted patches lie
// as in a picture, with no stripes or lattice that a lookup could ride.
uint32_t Stir(uint32_t x, uint32_t y, uint32_t salt) {
  uint32_t h = x * 0x9E3779B1u ^ y * 0x85EBCA77u ^ salt * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  return h ^ (h >> 15);
}

// Pixel art of flat patches of `colours` colours, `patch` cells a side (0:
// a tenth of the picture). Painting goes patch by patch, as a player fills
// an area at a time: a share of the patches is painted whole, the rest
// untouched.
struct Picture {
  std::vector<Tab> cells;
  std::vector<Tab*> tabs;

  Picture(int side, double paintedShare, int patch = 0, int colours = kColours)
      : cells(static_cast<size_t>(side) * side) {
    for (int x = 0; x < side; ++x) {
      for (int y = 0; y < side; ++y) {
        Tab& tab = cells[static_cast<size_t>(x) * side + y];
        tab.x = static_cast<int16_t>(x);
        tab.y = static_cast<int16_t>(y);
        tab.indx = x * side + y;
        const uint32_t px = patch ? x / patch : x * 10 / side, py = patch ? y / patch : y * 10 / side;
        tab.nmb = 1 + static_cast<int>(Stir(px, py, 1) % colours);
        tab.drawedIs = Stir(px, py, 2) < paintedShare * 4294967296.0;
        tabs.push_back(&tab);
      }
    }
  }

  // Near the end: everything painted but `left` cells of each number,
  // strays anywhere in the picture: the player hunts the last few cells of
  // a colour.
  void LeaveStrays(int left) {
    std::mt19937 random(5);
    for (int number = 1; number <= kColours; ++number) {
      std::vector<Tab*> ofNumber;
      for (Tab* tab : tabs) {
        if (tab->nmb != number) continue;
        ofNumber.push_back(tab);
        tab->drawedIs = true;
      }
      std::shuffle(ofNumber.begin(), ofNumber.end(), random);
      for (size_t i = 0; i < ofNumber.size() && i < static_cast<size_t>(left); ++i) ofNumber[i]->drawedIs = false;
    }
  }
};

// One press of the hint as the button makes it.
struct Hint {
  int number;
  engine::Vec2 from;
  std::vector<int> skip;  // the cells shown already in this run of presses
};

// The hints a player asks for: the selected number (only one with cells
// left: the button does nothing for the others), the first press from the
// view's centre, which may be anywhere in the picture, and each further
// press from the last cell shown, leaving out the ones shown already, as
// the button asks: runs of four presses, 64 lookups a number before the
// player selects the next.
std::vector<Hint> Hints(const CellFinder& finder, int side) {
  constexpr int kPresses = 4;
  std::vector<int> numbers;
  for (int number = 1; number <= kColours; ++number) {
    if (finder.Remaining(number) > 0) numbers.push_back(number);
  }
  std::mt19937 random(11);
  std::uniform_real_distribution<float> across(0, static_cast<float>(side));
  std::vector<Hint> hints;
  while (hints.size() < 1024) {
    const int number = numbers[(hints.size() / 64) % numbers.size()];
    Hint hint{number, {across(random), across(random)}, {}};
    for (int press = 0; press < kPresses && hints.size() < 1024; ++press) {
      hints.push_back(hint);
      const Tab* shown = finder.Nearest(hint.number, hint.from, hint.skip);
      if (!shown) break;
      hint.skip.push_back(shown->indx);
      hint.from = {shown->x + 0.5f, shown->y + 0.5f};
    }
  }
  return hints;
}

// Every press of the 1024 timed on its own; the slowest is the one the
// player could feel, reported beside the budget (`of_budget`: its share).
template <class Paint>
void Presses(benchmark::State& state, Paint paint) {
  const Picture picture = paint(kHintSide);
  CellFinder finder;
  finder.Build(picture.tabs, kHintSide, kColours);
  const std::vector<Hint> hints = Hints(finder, kHintSide);
  double worst = 0;
  for (auto _ : state) {
    for (const Hint& hint : hints) {
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(finder.Nearest(hint.number, hint.from, hint.skip));
      const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
      worst = std::max(worst, took.count());
    }
  }
  state.counters["worst_press_us"] = worst;
  state.counters["of_budget"] = worst / kPressBudgetMicroseconds;
  state.counters["per_press_us"] =
      benchmark::Counter(static_cast<double>(hints.size()) * 1e-6,
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Halfway: half the patches of 6 cells painted.
void BM_HintPressHalfway(benchmark::State& state) {
  Presses(state, [](int side) { return Picture(side, 0.5, 6); });
}
BENCHMARK(BM_HintPressHalfway)->Unit(benchmark::kMillisecond);

// Near the end: eight stray cells of each number left anywhere, among
// their number's painted cells.
void BM_HintPressLastCells(benchmark::State& state) {
  Presses(state, [](int side) {
    Picture picture(side, 1, 6);
    picture.LeaveStrays(8);
    return picture;
  });
}
BENCHMARK(BM_HintPressLastCells)->Unit(benchmark::kMillisecond);

// Patches a tenth of the picture a side, half painted: the nearest cell
// of a number may lie hundreds of cells away.
void BM_HintPressLargePatches(benchmark::State& state) {
  Presses(state, [](int side) { return Picture(side, 0.5, 0); });
}
BENCHMARK(BM_HintPressLargePatches)->Unit(benchmark::kMillisecond);

// The lookup's worst: one colour over the whole picture, every cell of
// the number the selected one: untouched, and painted down to its last
// eight cells, which lie among a million painted ones.
void BM_HintPressOneColour(benchmark::State& state) {
  Presses(state, [](int side) { return Picture(side, 0, 6, 1); });
}
BENCHMARK(BM_HintPressOneColour)->Unit(benchmark::kMillisecond);
void BM_HintPressOneColourLastCells(benchmark::State& state) {
  Presses(state, [](int side) {
    Picture picture(side, 1, 6, 1);
    picture.LeaveStrays(8);
    return picture;
  });
}
BENCHMARK(BM_HintPressOneColourLastCells)->Unit(benchmark::kMillisecond);

// Building the finder when a picture opens, nothing painted yet, with the
// memory it then holds per cell: 200 × 200 of 256 colours (16 × 16 blocks
// of flat colour, numbered by first appearance), the picture the board's
// opening is measured on, and 1024 × 1024 of twelve.
void BM_CellFinderBuild200(benchmark::State& state) {
  constexpr int kSide = 200;
  std::vector<Tab> cells(static_cast<size_t>(kSide) * kSide);
  std::vector<Tab*> tabs;
  for (int x = 0; x < kSide; ++x) {
    for (int y = 0; y < kSide; ++y) {
      Tab& tab = cells[static_cast<size_t>(x) * kSide + y];
      tab.x = static_cast<int16_t>(x);
      tab.y = static_cast<int16_t>(y);
      tab.indx = x * kSide + y;
      tab.nmb = 1 + (x * 16 / kSide) * 16 + y * 16 / kSide;
      tabs.push_back(&tab);
    }
  }
  CellFinder finder;
  for (auto _ : state) {
    finder.Build(tabs, kSide, 256);
    benchmark::ClobberMemory();
  }
  state.counters["bytes_per_cell"] = static_cast<double>(finder.Bytes()) / tabs.size();
}
BENCHMARK(BM_CellFinderBuild200)->Unit(benchmark::kMicrosecond);

void BM_CellFinderBuild1024(benchmark::State& state) {
  const Picture picture(kHintSide, 0, 6);
  CellFinder finder;
  for (auto _ : state) {
    finder.Build(picture.tabs, kHintSide, kColours);
    benchmark::ClobberMemory();
  }
  state.counters["bytes_per_cell"] = static_cast<double>(finder.Bytes()) / picture.tabs.size();
}
BENCHMARK(BM_CellFinderBuild1024)->Unit(benchmark::kMicrosecond);

// A real preference file in a folder of its own.
class Store {
 public:
  Store() : folder_(std::filesystem::temp_directory_path() / ("tessera_bench_extras_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
    store_ = engine::PrefStore::Open(folder_ / "prefs.sqlite");
    engine::PlayerPrefs::Use(store_.get());
  }
  ~Store() {
    engine::PlayerPrefs::Use(nullptr);
    store_.reset();
    std::filesystem::remove_all(folder_);
  }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<engine::PrefStore> store_;
};

// 40,000 cells painted by dragging: column by column, back and forth.
std::vector<Tab*> DragOrder(Picture& picture, int side) {
  std::vector<Tab*> order;
  for (int x = 0; x < side; ++x) {
    for (int y = 0; y < side; ++y)
      order.push_back(picture.tabs[static_cast<size_t>(x) * side + (x % 2 ? side - 1 - y : y)]);
  }
  return order;
}

void BM_SaveProgressString(benchmark::State& state) {
  Store store;
  const std::vector<uint8_t> status(40000, 1);
  for (auto _ : state) {
    engine::PlayerPrefs::SetString("game_progress_bench", ProgressString::Format(status));
    engine::PlayerPrefs::Save();
  }
}
BENCHMARK(BM_SaveProgressString)->Unit(benchmark::kMicrosecond);

// A save as the board makes it: the key of the cells painted before the
// last save is kept, the few painted since are added.
void BM_SavePaintOrder(benchmark::State& state) {
  Store store;
  Picture picture(200, 1);
  const std::vector<Tab*> order = DragOrder(picture, 200);
  const std::vector<Tab*> before(order.begin(), order.end() - 20);
  PaintOrder::Writer writer;
  for (auto _ : state) {
    state.PauseTiming();
    writer.Clear();
    writer.KeyFor(before);
    state.ResumeTiming();
    engine::PlayerPrefs::SetString("paint_order_bench", writer.KeyFor(order));
    engine::PlayerPrefs::Save();
  }
  state.counters["bytes_per_cell"] = static_cast<double>(writer.KeyFor(order).size()) / order.size();
}
BENCHMARK(BM_SavePaintOrder)->Unit(benchmark::kMicrosecond);

// The first save of a picture restored from its key: all 40,000 cells encoded.
void BM_SavePaintOrderFromScratch(benchmark::State& state) {
  Store store;
  Picture picture(200, 1);
  const std::vector<Tab*> order = DragOrder(picture, 200);
  for (auto _ : state) {
    engine::PlayerPrefs::SetString("paint_order_bench", PaintOrder::Encode(order));
    engine::PlayerPrefs::Save();
  }
}
BENCHMARK(BM_SavePaintOrderFromScratch)->Unit(benchmark::kMicrosecond);

}  // namespace
