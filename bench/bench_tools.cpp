// The bonus tools' stamps, each beside its yardstick in the same run: a
// bomb dropped on a 50 × 50 and on a 200 × 200 picture of the same
// pattern (only the cells under its area may cost anything), and a frame
// of drag painting on a 200 × 200 picture with the brush on and off.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "board/side.h"
#include "board/tab.h"
#include "board/tab_pooler.h"
#include "library/main_controller.h"
#include "platform/images/texture.h"
#include "platform/input/input.h"
#include "platform/loop/engine.h"
#include "platform/rendering/screen.h"
#include "platform/scene/game_object.h"
#include "platform/ui/event_system.h"
#include "services/state_of_game.h"
#include "support/board_scene.h"

namespace {

using namespace engine;

// Diagonal stripes of 64 colours: every 50 × 50 patch looks the same, so a
// bomb meets the same cells and numbers on either size.
std::shared_ptr<Texture> Stripes(int side, bool grey) {
  auto image = std::make_shared<Texture>(side, side);
  for (int x = 0; x < side; ++x) {
    for (int y = 0; y < side; ++y) {
      const int c = (x + 2 * y) % 64 * 4;
      const Color32 colour{static_cast<uint8_t>(c), static_cast<uint8_t>(255 - c), static_cast<uint8_t>((c * 37) & 255),
                           255};
      const uint8_t level = static_cast<uint8_t>((colour.r * 299 + colour.g * 587 + colour.b * 114) / 1000);
      image->SetPixel32(x, y, grey ? Color32{level, level, level, 255} : colour);
    }
  }
  return image;
}

// The game's own board screen, headless, with a picture open.
class ToolScene {
 public:
  explicit ToolScene(int side) : engine_(EngineOptions{.headless = true, .virtualClock = true}), side_(side) {
    Screen::SetSize(540, 960);
    StateOfGame::Reset();
    EventSystem::Install();
    MainController::isBrush = MainController::isBomb = false;
    scene_ = tests::BoardScene::Build(false);
    colour_ = Stripes(side, false);
    grey_ = Stripes(side, true);
    Open();
    // The pointer over the board, where only the event surface lies.
    engine_.input().Queue(RawInputEvent{.type = RawInputEvent::Type::MouseMove, .position = {270, 480}});
    engine_.RunFrame();
  }
  void Open() {
    StateOfGame::coloredSprite = colour_;
    StateOfGame::noColoredSprite = grey_;
    StateOfGame::libObjName = "bench";
    scene_.cameraObject->SetActive(true);
    scene_.board->SetActive(true);
    engine_.RunFrame();
  }
  void Reopen() {
    scene_.side->ResetVariables();
    scene_.board->SetActive(false);
    engine_.RunFrame();
    Open();
  }
  Tab* At(int x, int y) const {
    return scene_.side->TabAt(scene_.side->tabs[0]->position().xy() + Vec2(x, y) * Tab::scale);
  }

  Engine engine_;
  int side_;
  tests::BoardScene scene_;
  std::shared_ptr<Texture> colour_, grey_;
};

// One bomb: the drop, and the two frames in which its fixed step finds and
// paints the cells under it. Each bomb lands on fresh cells, 8 cells apart
// in the picture's lower-left 48 × 48 corner.
void BM_BombDrop(benchmark::State& state) {
  ToolScene scene(static_cast<int>(state.range(0)));
  int spot = 0;
  int64_t painted = 0;
  for (auto _ : state) {
    if (spot == 36) {
      state.PauseTiming();
      scene.Reopen();
      spot = 0;
      state.ResumeTiming();
    }
    Tab* at = scene.At(4 + spot % 6 * 8, 4 + spot / 6 * 8);
    ++spot;
    const size_t before = scene.scene_.side->drawedTabs.size();
    scene.scene_.side->SpawnAt(Tab::colorBomb, at);
    scene.engine_.RunFrames(2);
    painted += static_cast<int64_t>(scene.scene_.side->drawedTabs.size() - before);
  }
  state.counters["cells"] = static_cast<double>(scene.side_ * scene.side_);
  state.counters["painted per bomb"] = static_cast<double>(painted) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BombDrop)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// One frame of drag painting on a 200 × 200 picture: the cell under the
// finger hovered and drawn, with a brush stamp dropped there when the brush
// is on (Arg 1). The finger walks the cells of the selected number.
void BM_DragPaintingFrame(benchmark::State& state) {
  const bool brush = state.range(0) != 0;
  ToolScene scene(200);
  auto start = [&scene, brush] {
    StateOfGame::continDraw = true;
    MainController::isBrush = brush;
  };
  start();
  size_t next = 0;
  std::vector<Tab*> walk = scene.scene_.side->beHighlightsTab;
  for (auto _ : state) {
    while (next < walk.size() && walk[next]->drawedIs) ++next;
    if (next == walk.size()) {
      state.PauseTiming();
      scene.Reopen();
      start();
      walk = scene.scene_.side->beHighlightsTab;
      next = 0;
      state.ResumeTiming();
    }
    walk[next]->OnMouseOver();
    scene.engine_.RunFrame();
  }
  MainController::isBrush = false;
  StateOfGame::continDraw = false;
}
BENCHMARK(BM_DragPaintingFrame)->Arg(0)->Arg(1)->ArgNames({"brush"})->Unit(benchmark::kMicrosecond);

}  // namespace
