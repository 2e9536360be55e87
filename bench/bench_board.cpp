// The board's speed and memory, each beside its yardstick in the same run:
// opening a 200 × 200 picture of 256 colours against decoding its two PNG
// files; painting one cell with the highlighted count of the real picture
// at 50 × 50, 200 × 200 and 800 × 800, and a whole picture, per cell, at
// 50 × 50 and 400 × 400; a frame zoomed in on 50 × 50 and 200 × 200, and
// zoomed out on the larger; and the memory an open 200 × 200 picture takes
// per cell.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "board/side.h"
#include "board/tab.h"
#include "platform/images/image_codec.h"
#include "platform/loop/engine.h"
#include "platform/rendering/mesh.h"
#include "platform/rendering/screen.h"
#include "platform/rendering/sdl_renderer.h"
#include "platform/rendering/window.h"
#include "platform/scene/game_object.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/event_system.h"
#include "platform/ui/slider.h"
#include "services/saved_state.h"
#include "services/state_of_game.h"
#include "support/board_scene.h"

namespace {

using namespace engine;

// A picture whose pixel i = x * side + y takes colour colourOf(i) of 256.
struct Pair {
  Texture colour, grey;
};

Pair MakePicture(int side, const std::function<int(int x, int y)>& colourOf) {
  Pair pair{Texture(side, side), Texture(side, side)};
  for (int x = 0; x < side; ++x) {
    for (int y = 0; y < side; ++y) {
      const int c = colourOf(x, y);
      const Color32 colour{static_cast<uint8_t>(c), static_cast<uint8_t>(255 - c), static_cast<uint8_t>((c * 37) & 255),
                           255};
      const uint8_t level = static_cast<uint8_t>((colour.r * 299 + colour.g * 587 + colour.b * 114) / 1000);
      pair.colour.SetPixel32(x, y, colour);
      pair.grey.SetPixel32(x, y, {level, level, level, 255});
    }
  }
  return pair;
}

// Pixel art: 16 × 16 blocks of flat colour, 256 colours in all.
Pair Blocks(int side) {
  return MakePicture(side, [side](int x, int y) { return (x * 16 / side) * 16 + y * 16 / side; });
}

// The game's own board screen (the one BoardScreen builds) in a portrait
// 540 × 960 window drawn offscreen.
class BoardScene {
 public:
  BoardScene() : engine_(EngineOptions{.headless = true, .virtualClock = true}) {
    Screen::SetSize(540, 960);
    StateOfGame::Reset();
    auto window = std::make_unique<Window>(WindowOptions{.width = 540, .height = 960, .headless = true});
    auto renderer = std::make_unique<SdlRenderer>(*window);
    engine_.SetEventSource(std::move(window));
    engine_.SetRenderer(std::move(renderer));
    EventSystem::Install();

    const tests::BoardScene scene = tests::BoardScene::Build(false);
    slider_ = scene.slider;
    camera_ = scene.cameraObject;
    board_ = scene.board;
    side_ = scene.side;
    canvas_ = scene.canvas;
  }

  void Hand(std::shared_ptr<Texture> colour, std::shared_ptr<Texture> grey) {
    StateOfGame::coloredSprite = std::move(colour);
    StateOfGame::noColoredSprite = std::move(grey);
    StateOfGame::libObjName = "bench";
  }
  // Shows the board: it builds the picture handed over.
  void Open() {
    camera_->SetActive(true);
    board_->SetActive(true);
  }
  void Close() {
    side_->ResetVariables();
    board_->SetActive(false);
    camera_->SetActive(false);
  }
  void Zoom(float slider) {
    slider_->SetValue(slider);
    engine_.RunFrame();
  }
  void RenderFrame() {
    engine_.RequestRender();
    engine_.RunFrame();
  }

  Engine engine_;
  Slider* slider_ = nullptr;
  GameObject* camera_ = nullptr;
  GameObject* board_ = nullptr;
  Side* side_ = nullptr;
  GameObject* canvas_ = nullptr;
};

struct Encoded {
  std::vector<uint8_t> colour, grey;
};

Encoded Encode(const Pair& pair) { return {ImageCodec::EncodePng(pair.colour), ImageCodec::EncodePng(pair.grey)}; }

// Decodes the pair and hands it to the board, as opening a tile does.
void HandDecoded(BoardScene& scene, const Encoded& png) {
  scene.Hand(std::make_shared<Texture>(*ImageCodec::Decode(png.colour)),
             std::make_shared<Texture>(*ImageCodec::Decode(png.grey)));
}

// The yardstick: decoding the picture's two PNG files.
void BM_DecodeTwoPngs200(benchmark::State& state) {
  const Encoded png = Encode(Blocks(200));
  for (auto _ : state) {
    auto colour = ImageCodec::Decode(png.colour);
    auto grey = ImageCodec::Decode(png.grey);
    benchmark::DoNotOptimize(colour);
    benchmark::DoNotOptimize(grey);
  }
  state.counters["png_bytes"] = static_cast<double>(png.colour.size() + png.grey.size());
}
BENCHMARK(BM_DecodeTwoPngs200)->Unit(benchmark::kMillisecond);

// A photo as the creator makes it: a diagonal gradient over 256 colours
// with a little grain, so neighbouring cells often differ and the PNG
// files are of a photo's size, not of flat blocks'.
Pair Photo(int side) {
  return MakePicture(side, [side](int x, int y) {
    const unsigned grain = (static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u) % 7;
    return static_cast<int>(((x + y) * 250 / (2 * side) + grain) & 255);
  });
}

// The yardstick of opening a photo-like picture of side² cells.
void BM_DecodeTwoPhotoPngs(benchmark::State& state) {
  const Encoded png = Encode(Photo(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    auto colour = ImageCodec::Decode(png.colour);
    auto grey = ImageCodec::Decode(png.grey);
    benchmark::DoNotOptimize(colour);
    benchmark::DoNotOptimize(grey);
  }
  state.counters["png_bytes"] = static_cast<double>(png.colour.size() + png.grey.size());
}
BENCHMARK(BM_DecodeTwoPhotoPngs)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

// Opening the photo-like picture on the board, the decoded pair handed
// over as the library hands it; against BM_DecodeTwoPhotoPngs of its side.
void BM_OpenPhoto(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  const Pair pair = Photo(side);
  auto colour = std::make_shared<Texture>(pair.colour);
  auto grey = std::make_shared<Texture>(pair.grey);
  BoardScene scene;
  scene.Hand(colour, grey);
  scene.Open();
  scene.Close();
  for (auto _ : state) {
    scene.Open();
    state.PauseTiming();
    scene.Close();
    scene.engine_.RunFrame();
    state.ResumeTiming();
  }
  state.counters["cells"] = static_cast<double>(side) * side;
  state.counters["colours"] = static_cast<double>(scene.side_->colorsList.size());
}
BENCHMARK(BM_OpenPhoto)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

// Times opening the 200x200 picture again and again, the cells' records
// already in the pool from the picture before, as they are after the first
// picture of a session. `opening` runs inside the timing; closing does not.
template <class Opening>
void TimeReopening(benchmark::State& state, Opening opening) {
  const Encoded png = Encode(Blocks(200));
  BoardScene scene;
  HandDecoded(scene, png);
  scene.Open();
  scene.Close();
  for (auto _ : state) {
    opening(scene, png);
    state.PauseTiming();
    scene.Close();
    scene.engine_.RunFrame();  // the palette's pages and the layers go at the end of a frame
    state.ResumeTiming();
  }
}

// Opening the picture on the board (cells, layers, palette of 256 buttons,
// camera, highlight).
void BM_OpenPicture200(benchmark::State& state) {
  TimeReopening(state, [](BoardScene& scene, const Encoded&) { scene.Open(); });
  state.counters["cells"] = static_cast<double>(200 * 200);
  state.counters["colours"] = 256;
}
BENCHMARK(BM_OpenPicture200)->Unit(benchmark::kMillisecond);

// Opening and the first frame after it, which applies zoom 0 to the labels
// and the cover and starts the palette's buttons: until the board is ready.
void BM_OpenPicture200ToFirstFrame(benchmark::State& state) {
  TimeReopening(state, [](BoardScene& scene, const Encoded&) {
    scene.Open();
    scene.engine_.RunFrame();
  });
}
BENCHMARK(BM_OpenPicture200ToFirstFrame)->Unit(benchmark::kMillisecond);

// The same with the two decodes in, as the library opens a cached picture.
void BM_DecodeAndOpenPicture200(benchmark::State& state) {
  TimeReopening(state, [](BoardScene& scene, const Encoded& png) {
    HandDecoded(scene, png);
    scene.Open();
  });
}
BENCHMARK(BM_DecodeAndOpenPicture200)->Unit(benchmark::kMillisecond);

// The first picture of a session, which makes its 40,000 cell records.
void BM_OpenPicture200FirstOfSession(benchmark::State& state) {
  const Encoded png = Encode(Blocks(200));
  auto colour = std::make_shared<Texture>(*ImageCodec::Decode(png.colour));
  auto grey = std::make_shared<Texture>(*ImageCodec::Decode(png.grey));
  for (auto _ : state) {
    state.PauseTiming();
    {
      BoardScene scene;
      scene.Hand(colour, grey);
      state.ResumeTiming();
      scene.Open();
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenPicture200FirstOfSession)->Unit(benchmark::kMillisecond)->Iterations(5);

// Sixteen flat blocks of colour, a quarter of the picture's side each: every
// colour covers a sixteenth of the cells, so the number selected on opening
// is (with the others) the picture's most common colour, as in a real one.
Pair Blocks16(int side) {
  return MakePicture(side, [side](int x, int y) { return (x * 4 / side) * 4 + y * 4 / side; });
}

// Opens `pair` on `scene` and answers the cells of the selected number in
// cell order, the order a drag over them paints them.
std::vector<Tab*> OpenSelected(BoardScene& scene, const Pair& pair) {
  if (scene.board_->activeSelf()) {
    scene.Close();
    scene.engine_.RunFrame();  // the last picture's layers and effects go at the end of a frame
  }
  scene.Hand(std::make_shared<Texture>(pair.colour), std::make_shared<Texture>(pair.grey));
  // Afresh: a picture completed before would open finished, with no cells.
  PlayerPrefs::DeleteKey(saved_state::StatusKey(StateOfGame::libObjName));
  PlayerPrefs::DeleteKey(saved_state::ProgressKey(StateOfGame::libObjName));
  scene.Open();
  scene.engine_.RunFrame();
  const int selected = scene.side_->GetSelectedNumber();
  std::vector<Tab*> cells;
  for (Tab* tab : scene.side_->tabs) {
    if (tab->nmb == selected && !tab->drawedIs) cells.push_back(tab);
  }
  return cells;
}

// Each painted cell leaves a touch effect that the board removes a second
// later, in a frame. Painting runs no frames, so one runs (outside the
// timing) every 16 cells, as if a cell were painted every frame or so:
// otherwise the effects would pile up by the hundred thousand on a large
// picture and time the heap, not the painting.
constexpr int kCellsPerFrame = 16;
void FrameNowAndThen(benchmark::State& state, BoardScene& scene, size_t painted) {
  if (painted % kCellsPerFrame != 0) return;
  state.PauseTiming();
  scene.engine_.RunFrame();
  state.ResumeTiming();
}

// Painting one cell of the selected number (Tab::Draw and everything
// Side::DrawTab does) with as many cells highlighted as the real picture
// has: every unpainted cell of its most common colour, about 150 at 50 × 50,
// 2,500 at 200 × 200 and 40,000 at 800 × 800. The picture is opened again
// (outside the timing) before 4 % of them are painted, so the count stays
// within 4 % of the whole colour's. A frame runs every 16 cells.
void BM_PaintOneCell(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  const Pair pair = Blocks16(side);
  BoardScene scene;
  std::vector<Tab*> cells = OpenSelected(scene, pair);
  const size_t highlighted = scene.side_->beHighlightsTab.size();
  const size_t least = highlighted - std::max<size_t>(1, highlighted / 25);
  size_t next = 0;
  for (auto _ : state) {
    if (scene.side_->beHighlightsTab.size() <= least) {
      state.PauseTiming();
      cells = OpenSelected(scene, pair);
      next = 0;
      state.ResumeTiming();
    }
    cells[next++]->Draw();
    FrameNowAndThen(state, scene, next);
  }
  state.counters["cells"] = static_cast<double>(scene.side_->tabs.size());
  state.counters["highlighted"] = static_cast<double>(highlighted);
}
BENCHMARK(BM_PaintOneCell)->Arg(50)->Arg(200)->Arg(800)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// Painting every cell of a picture, number after number as the palette
// moves on, to its completion, a frame every 16 cells; `per_cell` is the
// time of one cell.
void BM_PaintWholePicture(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  const Pair pair = Blocks16(side);
  BoardScene scene;
  size_t cells = 0;
  for (auto _ : state) {
    state.PauseTiming();
    OpenSelected(scene, pair);
    std::vector<Tab*> order = scene.side_->tabs;
    std::stable_sort(order.begin(), order.end(), [](const Tab* a, const Tab* b) { return a->nmb < b->nmb; });
    cells = order.size();
    state.ResumeTiming();
    size_t painted = 0;
    for (Tab* tab : order) {
      tab->Draw();
      FrameNowAndThen(state, scene, ++painted);
    }
    if (!scene.side_->GameDoneIs()) state.SkipWithError("the picture did not complete");
  }
  state.counters["cells"] = static_cast<double>(cells);
  state.counters["per_cell"] = benchmark::Counter(
      static_cast<double>(cells), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PaintWholePicture)->Arg(50)->Arg(400)->Unit(benchmark::kMillisecond);

// A blocks picture of side state.range(0), opened and zoomed to
// state.range(1) percent, with one frame drawn.
void OpenZoomed(BoardScene& scene, const benchmark::State& state) {
  const Pair pair = Blocks(static_cast<int>(state.range(0)));
  scene.Hand(std::make_shared<Texture>(pair.colour), std::make_shared<Texture>(pair.grey));
  scene.Open();
  scene.Zoom(static_cast<float>(state.range(1)) / 100);
  scene.RenderFrame();
}

// One whole frame (the engine's work for every component, the board's zoom
// check, rendering every layer and the numbers) with nothing changing.
void BM_Frame(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  BoardScene scene;
  OpenZoomed(scene, state);
  for (auto _ : state) scene.RenderFrame();
  state.counters["cells"] = static_cast<double>(side * side);
}
// Zoomed out (0) and in (100) at 50², 200² and 400²: zoomed out, the two
// larger ones draw from the layers' textures.
BENCHMARK(BM_Frame)->ArgsProduct({{50, 200, 400}, {0, 100}})->Unit(benchmark::kMillisecond);

// The board's drawing alone in a frame: the world camera's renderables
// (layers and labels) without the UI canvas over them, zoomed out and in.
void BM_BoardDrawing(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  BoardScene scene;
  OpenZoomed(scene, state);
  scene.canvas_->SetActive(false);
  scene.RenderFrame();
  for (auto _ : state) scene.RenderFrame();
  state.counters["cells"] = static_cast<double>(side * side);
}
BENCHMARK(BM_BoardDrawing)->ArgsProduct({{50, 200, 400}, {0, 100}})->Unit(benchmark::kMillisecond);

// A frame in which the zoom changes (a pinch or the slider moving): the
// cover of every unpainted cell is recoloured; nothing is drawn.
void BM_ZoomStep(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  const Pair pair = Blocks(side);
  BoardScene scene;
  scene.Hand(std::make_shared<Texture>(pair.colour), std::make_shared<Texture>(pair.grey));
  scene.Open();
  float slider = 0.5f;
  for (auto _ : state) {
    slider = slider < 0.6f ? slider + 0.001f : 0.5f;
    scene.Zoom(slider);
  }
  state.counters["cells"] = static_cast<double>(side * side);
}
BENCHMARK(BM_ZoomStep)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// Every byte malloc hands out: the arena's chunks and the large blocks it
// maps on their own (the meshes' arrays are among them).
size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Everything an open 200 × 200 picture holds on the heap, per cell: the two
// decoded images, the cells, the layers with the renderers' bins after a
// frame at full zoom-out, the labels, the palette.
void BM_MemoryPerCell200(benchmark::State& state) {
  const Encoded png = Encode(Blocks(200));
  double perCell = 0, boardPerCell = 0, meshPerCell = 0;
  for (auto _ : state) {
    BoardScene scene;
    scene.RenderFrame();
    const size_t before = HeapInUse();
    HandDecoded(scene, png);
    const size_t decoded = HeapInUse();
    scene.Open();
    scene.RenderFrame();
    const size_t open = HeapInUse();
    perCell = static_cast<double>(open - before) / (200 * 200);
    boardPerCell = static_cast<double>(open - decoded) / (200 * 200);
    size_t meshBytes = 0;
    for (const Mesh* mesh : {scene.side_->bestMesh.get(), scene.side_->coveredMyMesh.get()}) {
      // A grid's positions are worked out when read; the two layers share one list of cells.
      const size_t cells = mesh->cells() ? mesh->cells()->capacity() * sizeof(Mesh::Cell) / 2 : 0;
      // Colours one per quad, or (read as colors()) one per vertex.
      const size_t colours = mesh->quadColors().empty() ? mesh->colors().capacity() : mesh->quadColors().capacity();
      meshBytes += cells + colours * sizeof(Color32) + mesh->triangles().capacity() * sizeof(int);
    }
    meshPerCell = static_cast<double>(meshBytes) / (200 * 200);
  }
  // All of it; without the two decoded images; the Main and Cover meshes' own arrays.
  state.counters["bytes_per_cell"] = perCell;
  state.counters["board_bytes_per_cell"] = boardPerCell;
  state.counters["mesh_bytes_per_cell"] = meshPerCell;
}
BENCHMARK(BM_MemoryPerCell200)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
