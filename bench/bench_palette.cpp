// The palette bar of a picture of 256 colours on the game's own board
// screen: building its 37 pages and 256 buttons (with the parts of the
// pages in view), the first frame that starts them and draws the page on
// show, and the heap they hold.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <vector>

#include "board/bot_information.h"
#include "controls/bottom_buttons.h"
#include "platform/loop/engine.h"
#include "platform/rendering/screen.h"
#include "platform/rendering/sdl_renderer.h"
#include "platform/rendering/window.h"
#include "platform/ui/event_system.h"
#include "services/state_of_game.h"
#include "support/board_scene.h"

namespace {

using namespace engine;

constexpr int kColours = 256;

// The board screen in a portrait 540 × 960 window drawn offscreen, with
// the layout the board gives a palette of 256 colours on it.
class PaletteScene {
 public:
  PaletteScene() : engine_(EngineOptions{.headless = true, .virtualClock = true}) {
    Screen::SetSize(540, 960);
    StateOfGame::Reset();
    auto window = std::make_unique<Window>(WindowOptions{.width = 540, .height = 960, .headless = true});
    auto renderer = std::make_unique<SdlRenderer>(*window);
    engine_.SetEventSource(std::move(window));
    engine_.SetRenderer(std::move(renderer));
    EventSystem::Install();
    palette_ = tests::BoardScene::Build(false).palette;
    engine_.RunFrame();
  }

  // Light and dark colours mixed, as a photo's palette has them.
  static std::vector<Color> Colours() {
    std::vector<Color> colours;
    for (int c = 0; c < kColours; ++c)
      colours.push_back(
          Color32{static_cast<uint8_t>(c), static_cast<uint8_t>(255 - c), static_cast<uint8_t>((c * 37) & 255), 255}
              .ToColor());
    return colours;
  }
  static BotInformation Layout() {
    constexpr int kColumns = 7;
    return {.botWidth = 1080,
            .botNumGrids = (kColours + kColumns - 1) / kColumns,
            .botColumn = kColumns,
            .botRow = 1,
            .botCellSize = 1080.f / kColumns};
  }

  // As the board shows a picture: the bar, then every colour's progress.
  void Show() {
    palette_->ShowColours(colours_, Layout(), {3, 200}, 1);
    for (int i = 0; i < kColours; ++i) palette_->NumberProgress(i, i % 12, 12);
  }
  void Clear() {
    palette_->ResetVariables();
    engine_.RunFrame();  // the pages go at the end of a frame
  }
  void RenderFrame() {
    engine_.RequestRender();
    engine_.RunFrame();
  }

  Engine engine_;
  BottomButtons* palette_ = nullptr;
  std::vector<Color> colours_ = Colours();
};

size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Building the bar, as opening a picture does.
void BM_PaletteOf256(benchmark::State& state) {
  PaletteScene scene;
  scene.Show();
  scene.Clear();
  for (auto _ : state) {
    scene.Show();
    state.PauseTiming();
    scene.Clear();
    state.ResumeTiming();
  }
  state.counters["buttons"] = kColours;
}
BENCHMARK(BM_PaletteOf256)->Unit(benchmark::kMillisecond);

// Building it and the first frame drawn after it: the buttons start (their
// numbers and check marks) and the page on show is drawn.
void BM_PaletteOf256ToFirstFrame(benchmark::State& state) {
  PaletteScene scene;
  scene.Show();
  scene.Clear();
  for (auto _ : state) {
    scene.Show();
    scene.RenderFrame();
    state.PauseTiming();
    scene.Clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PaletteOf256ToFirstFrame)->Unit(benchmark::kMillisecond);

// The heap the bar holds once built and drawn, per button; and per cell
// of a 200 × 200 picture, as BM_MemoryPerCell200 counts it.
void BM_PaletteMemoryOf256(benchmark::State& state) {
  double perButton = 0;
  for (auto _ : state) {
    PaletteScene scene;
    scene.RenderFrame();
    const size_t before = HeapInUse();
    scene.Show();
    const size_t built = HeapInUse();
    scene.RenderFrame();
    // The buttons' objects; then what the first frame adds (the textures
    // the page on show draws, shared by every button).
    state.counters["objects_per_button"] = static_cast<double>(built - before) / kColours;
    state.counters["first_frame_bytes"] = static_cast<double>(HeapInUse() - built);
    perButton = static_cast<double>(HeapInUse() - before) / kColours;
  }
  state.counters["bytes_per_button"] = perButton;
  state.counters["bytes_per_cell200"] = perButton * kColours / (200 * 200);
}
BENCHMARK(BM_PaletteMemoryOf256)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
