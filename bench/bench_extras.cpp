// The genre extras beside their yardsticks: the hint's nearest-cell lookup
// on a 200 × 200 picture against a 50 × 50 one (it must not grow with the
// picture), and saving the paint order of 40,000 cells against saving the
// progress string of the same picture, each into a real preference file.
#include <benchmark/benchmark.h>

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

// Pixel art of flat patches of twelve colours, `patch` cells a side (0: a
// tenth of the picture, so the larger picture is the smaller one enlarged).
struct Picture {
  std::vector<Tab> cells;
  std::vector<Tab*> tabs;

  Picture(int side, double paintedShare, int patch = 0) : cells(static_cast<size_t>(side) * side) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coin(0, 1);
    for (int x = 0; x < side; ++x) {
      for (int y = 0; y < side; ++y) {
        Tab& tab = cells[static_cast<size_t>(x) * side + y];
        tab.x = static_cast<int16_t>(x);
        tab.y = static_cast<int16_t>(y);
        tab.indx = x * side + y;
        const int px = patch ? x / patch : x * 10 / side, py = patch ? y / patch : y * 10 / side;
        tab.nmb = 1 + ((px * 31 + py * 17) * 7) % kColours;
        tab.drawedIs = coin(random) < paintedShare;
        tabs.push_back(&tab);
      }
    }
  }
};

// Looks up the nearest unpainted cell of a number from points all over the
// picture, as a player's hints land anywhere, 64 lookups a number.
void Lookup(benchmark::State& state, double paintedShare, int patch) {
  const int side = static_cast<int>(state.range(0));
  Picture picture(side, paintedShare, patch);
  CellFinder finder;
  finder.Build(picture.tabs, side, kColours);
  std::mt19937 random(11);
  std::uniform_real_distribution<float> across(0, static_cast<float>(side));
  std::vector<std::pair<int, engine::Vec2>> queries;
  // The selected number stays while the player asks for hint after hint.
  for (int i = 0; i < 1024; ++i) queries.push_back({1 + (i / 64) % kColours, {across(random), across(random)}});
  size_t next = 0;
  for (auto _ : state) {
    const auto& [number, at] = queries[next++ & 1023];
    benchmark::DoNotOptimize(finder.Nearest(number, at));
  }
}

// A larger picture has more detail, not larger patches: patches of 6 cells.
void BM_HintLookup(benchmark::State& state) { Lookup(state, 0.5, 6); }
BENCHMARK(BM_HintLookup)->Arg(50)->Arg(200);

// Near the end: one cell in a thousand is left.
void BM_HintLookupLastCells(benchmark::State& state) { Lookup(state, 0.999, 6); }
BENCHMARK(BM_HintLookupLastCells)->Arg(50)->Arg(200);

// The same picture enlarged four times: the nearest cell is four times as
// many cells away, so more buckets lie between.
void BM_HintLookupEnlarged(benchmark::State& state) { Lookup(state, 0.5, 0); }
BENCHMARK(BM_HintLookupEnlarged)->Arg(50)->Arg(200);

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
