/*
 * Compares the game's mesh renderer with a plain one on a checkerboard, whole and zoomed in.
 * RenderBoard times full renders through SDL, optionally recolouring a cell before each one;
 * PrepareBoard calls the component's Draw directly with a context that only counts triangles. Both
 * are templates over the renderer, which needs a public mesh member and a Draw, so the two kinds
 * run on the same board and camera.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <span>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/rendering/camera.h"
#include "platform/rendering/mesh.h"
#include "platform/rendering/mesh_renderer.h"
#include "platform/rendering/screen.h"
#include "platform/rendering/sdl_renderer.h"
#include "platform/rendering/window.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace {

using namespace engine;

// A board of side x side unit cells, one quad each, centred on the origin.
std::shared_ptr<Mesh> Board(int side) {
  std::vector<Vec2> vertices;
  std::vector<Color> colors;
  // A side of 50 puts the first corner at -25 and the last at 25.
  const float origin = -side / 2.f;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const float fx = origin + x, fy = origin + y;
      // Every cell has four vertices of its own, so neighbours can differ in colour. Cell (x, y)
      // starts at vertex (y * side + x) * 4, which the painting in RenderBoard relies on.
      vertices.insert(vertices.end(), {{fx, fy}, {fx + 1, fy}, {fx + 1, fy + 1}, {fx, fy + 1}});
      const Color grey = Color::Hex((x + y) % 2 ? 0xDDDDDD : 0xBBBBBB);
      colors.insert(colors.end(), 4, grey);
    }
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices(std::move(vertices));
  mesh->SetColors(colors);
  mesh->SetQuads();
  return mesh;
}

// What MeshRenderer improves on: every frame, every vertex through the
// transform and the camera, and the whole mesh in one draw.
class PlainMeshRenderer : public WorldRenderable {
 public:
  // Must be set before the first frame or Draw, since both methods below read it unchecked.
  std::shared_ptr<Mesh> mesh;

  // The mesh's own bounds serve as world bounds because the board's transform stays as created.
  Rect WorldBounds() const override { return mesh->bounds(); }
  void Draw(DrawContext& context, const Camera& camera) override {
    screen_.resize(mesh->vertices().size());
    for (size_t i = 0; i < screen_.size(); ++i) {
      screen_[i] = {camera.WorldToScreenPoint(transform().TransformPoint(mesh->vertices()[i])),
                    mesh->colorAt(static_cast<int>(i)),
                    {}};
    }
    // Clearing keeps the capacity, so after the first draw of a mesh these buffers need no new
    // allocation. The vertices keep their mesh order, so the mesh's indices fit them unchanged.
    indices_.clear();
    for (int t = 0; t < mesh->triangleCount(); ++t) {
      for (int v : mesh->triangle(t)) indices_.push_back(v);
    }
    context.DrawTriangles(nullptr, screen_, indices_);
  }

 private:
  std::vector<DrawVertex> screen_;
  std::vector<int> indices_;
};

// The order matters: the benchmarks cast their second argument, 0 or 1, to this type.
enum class View { Whole, ZoomedIn };

// Takes the triangles without drawing them, to time the renderers' own work.
class CountingContext : public DrawContext {
 public:
  void DrawTriangles(const Texture*, std::span<const DrawVertex>, std::span<const int> indices) override {
    triangles += static_cast<int>(indices.size() / 3);
  }
  void PushClip(const Rect&) override {}
  void PopClip() override {}
  int triangles = 0;
};

// The game's portrait window, headless; the board fills the width when whole
// and about 6 x 10 cells show when zoomed in.
template <class Renderer>
void RenderBoard(benchmark::State& state, int side, View view, bool paintEachFrame) {
  Engine engine(EngineOptions{.headless = true, .virtualClock = true});
  auto window = std::make_unique<Window>(WindowOptions{.width = 540, .height = 960, .headless = true});
  auto sdl = std::make_unique<SdlRenderer>(*window);
  // The engine takes ownership below; the reference stays valid because moving the pointer doesn't
  // move the renderer.
  SdlRenderer& renderer = *sdl;
  engine.SetEventSource(std::move(window));
  engine.SetRenderer(std::move(sdl));

  Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
  camera->transform().localPosition = {0.5f, 0.5f, -10};
  // This is half the visible height. With an aspect of 540 / 960 = 0.5625, a side of 50 needs 25 /
  // 0.5625, about 44.4, for the width to fit.
  camera->orthographicSize = view == View::Whole ? side / 2.f / camera->aspect() : 5.f;
  auto* board = GameObject::Create("Board")->AddComponent<Renderer>();
  board->mesh = Board(side);
  // One untimed frame first, so that start-up work stays out of the loop.
  engine.RunFrame();

  int cell = 0;
  for (auto _ : state) {
    if (paintEachFrame) {
      // A cell near the middle, so the zoomed-in view sees it.
      const int x = side / 2 + cell % 3, y = side / 2 + (cell / 3) % 3, first = (y * side + x) * 4;
      // With side 50, cell = 4 gives x = y = 26 and first = (26 * 50 + 26) * 4 = 5304. The walk
      // covers 3 × 3 cells; as nine is odd, each cell gets the other colour on the next round, so
      // every write is a real change.
      for (int v = first; v < first + 4; ++v) board->mesh->SetColor(v, Color::Hex(cell % 2 ? 0xE04040 : 0x4060E0));
      ++cell;
    }
    renderer.Render();
  }
  state.counters["triangles"] = renderer.lastFrameStats().triangles;
  state.counters["draw_calls"] = renderer.lastFrameStats().drawCalls;
}

// The mesh renderer's part of a frame alone, without SDL's rasterising.
template <class Renderer>
void PrepareBoard(benchmark::State& state, int side, View view) {
  Engine engine(EngineOptions{.headless = true, .virtualClock = true});
  // No window is made here, so the portrait size is set by hand before the camera's aspect is
  // read.
  Screen::SetSize(540, 960);
  Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
  camera->transform().localPosition = {0.5f, 0.5f, -10};
  camera->orthographicSize = view == View::Whole ? side / 2.f / camera->aspect() : 5.f;
  auto* board = GameObject::Create("Board")->AddComponent<Renderer>();
  board->mesh = Board(side);
  CountingContext context;
  for (auto _ : state) {
    // Reset on each pass, so the counter reports one draw and not the sum of them all.
    context.triangles = 0;
    board->Draw(context, *camera);
  }
  state.counters["triangles"] = context.triangles;
}

void BM_BoardDrawOnly(benchmark::State& state) {
  PrepareBoard<MeshRenderer>(state, static_cast<int>(state.range(0)), static_cast<View>(state.range(1)));
}
void BM_BoardPlainDrawOnly(benchmark::State& state) {
  PrepareBoard<PlainMeshRenderer>(state, static_cast<int>(state.range(0)), static_cast<View>(state.range(1)));
}

void BM_Board(benchmark::State& state) {
  RenderBoard<MeshRenderer>(state, static_cast<int>(state.range(0)), static_cast<View>(state.range(1)), false);
}
void BM_BoardPaintingEachFrame(benchmark::State& state) {
  RenderBoard<MeshRenderer>(state, static_cast<int>(state.range(0)), static_cast<View>(state.range(1)), true);
}
void BM_BoardPlain(benchmark::State& state) {
  RenderBoard<PlainMeshRenderer>(state, static_cast<int>(state.range(0)), static_cast<View>(state.range(1)), false);
}

// Arguments: board side, view (0 whole, 1 zoomed in).
void Views(benchmark::internal::Benchmark* b) {
  b->ArgNames({"side", "zoomed"});
  // From 50 to 200 the board grows sixteenfold, from 2,500 to 40,000 cells. The plain renderer
  // handles them all in either view, so its zoomed-in runs show what leaving out unseen cells can
  // save.
  for (int side : {50, 200}) {
    for (int view : {0, 1}) b->Args({side, view});
  }
  b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Board)->Apply(Views);
BENCHMARK(BM_BoardPaintingEachFrame)->Apply(Views);
BENCHMARK(BM_BoardPlain)->Apply(Views);
BENCHMARK(BM_BoardDrawOnly)->Apply(Views);
BENCHMARK(BM_BoardPlainDrawOnly)->Apply(Views);

}  // namespace
