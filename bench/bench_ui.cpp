// A frame of a scrolling list of 300 picture tiles (rounded image + label),
// drawn into a context that only counts, with cached meshes against the
// simple form that rebuilds every mesh (and lays out every label) each frame.
// And a board's worth of world number labels, sharing layouts, against each
// label laying itself out every frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/rendering/camera.h"
#include "platform/rendering/screen.h"
#include "platform/rendering/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/font.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace {

using namespace engine;

// Adds up draw calls and submitted vertices and does nothing else, so timings cover preparing a
// frame, not drawing it. The totals are never reset; the scroll benchmarks divide them by the
// iterations to get averages per frame.
class CountingContext : public DrawContext {
 public:
  size_t calls = 0, vertices = 0;
  void DrawTriangles(const Texture*, std::span<const DrawVertex> v, std::span<const int>) override {
    ++calls;
    vertices += v.size();
  }
  void PushClip(const Rect&) override {}
  void PopClip() override {}
};

struct TileList {
  // Declared first, so the engine exists before the constructor body builds the scene and is
  // destroyed after the lists below.
  Engine eng{EngineOptions{.headless = true, .virtualClock = true}};
  Canvas* canvas = nullptr;
  ScrollRect* scroll = nullptr;
  std::vector<Image*> images;
  std::vector<Text*> labels;

  TileList() {
    Screen::SetSize(1080, 1920);
    EventSystem::Install();
    canvas = UiBuilder::CreateCanvas("Canvas");
    Image* view =
        UiBuilder::AddImage(canvas->gameObject(), "Scroll", UiLayout::Stretch(0, 200, 0, 200), Color::White());
    view->gameObject()->AddComponent<RectMask2D>();
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    RectTransform* content =
        UiBuilder::Child(view->gameObject(), "Content", UiLayout{{0, 1}, {1, 1}, {0.5f, 1}, {}, {}});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {320, 380};
    grid->spacing = {30, 30};
    grid->padding = {30, 30, 30, 30};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    // 300 tiles in 3 columns make 100 rows, so the height comes to 100 × 380 + 99 × 30 + 60 =
    // 41030 units; the width, 3 × 320 + 2 × 30 + 60, is 1080.
    grid->fitHeightToContent = true;
    scroll->content = content;
    const Sprite card = UiBuilder::RoundedRect(24);
    for (int i = 0; i < 300; ++i) {
      Image* tile =
          UiBuilder::AddImage(content->gameObject(), "Tile", UiLayout::Centered({1, 1}), card, Color::Hex(0xF4F1EA));
      TextStyle style;
      style.size = 44;
      labels.push_back(UiBuilder::AddText(tile->gameObject(), "Name",
                                          UiLayout{{0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-20, 60}},
                                          "Picture " + std::to_string(i + 1), style));
      images.push_back(tile);
    }
    // One frame runs before timing starts, so first-frame work on the new scene stays out of the
    // measured loop.
    eng.RunFrame();
  }

  // Scrolls a little, runs the frame and draws the canvas.
  void Frame(CountingContext& context, int step) {
    // Each step moves 0.004 of the scroll range: step 0 gives 0.1, step 100 gives 0.5 and step 199
    // gives 0.896, then step 200 jumps back to 0.1. The list therefore never reaches either end.
    scroll->SetVerticalNormalizedPosition(0.5f + 0.4f * static_cast<float>((step % 200) - 100) / 100.f);
    eng.RunFrame();
    canvas->DrawOverlay(context);
  }
};

void BM_ScrollFrameCachedMeshes(benchmark::State& state) {
  TileList list;
  CountingContext context;
  int step = 0;
  for (auto _ : state) list.Frame(context, step++);
  state.counters["draws/frame"] = static_cast<double>(context.calls) / state.iterations();
  state.counters["vertices/frame"] = static_cast<double>(context.vertices) / state.iterations();
}
BENCHMARK(BM_ScrollFrameCachedMeshes)->Unit(benchmark::kMicrosecond);

void BM_ScrollFrameRebuildingEveryMesh(benchmark::State& state) {
  TileList list;
  CountingContext context;
  int step = 0;
  for (auto _ : state) {
    // The shades differ by one step of blue and alternate, so each image gets a new colour on each
    // frame. Step 0 takes 0xF4F1EB because the tiles were built with 0xF4F1EA.
    const Color shade = step % 2 ? Color::Hex(0xF4F1EA) : Color::Hex(0xF4F1EB);
    for (Image* image : list.images) image->SetColor(shade);
    for (Text* label : list.labels) label->SetColor(shade * Color::Black());
    list.Frame(context, step++);
  }
  state.counters["draws/frame"] = static_cast<double>(context.calls) / state.iterations();
}
BENCHMARK(BM_ScrollFrameRebuildingEveryMesh)->Unit(benchmark::kMicrosecond);

// 100 × 100 cells numbered 1..30, one world unit each, seen whole by the camera.
struct NumberedBoard {
  Engine eng{EngineOptions{.headless = true, .virtualClock = true}};
  Camera* camera = nullptr;
  std::vector<TextMesh*> labels;

  NumberedBoard() {
    Screen::SetSize(1080, 1920);
    camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->orthographicSize = 30;  // 32 pixels a unit: labels of about 19 pixels
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) {
        TextMesh* label = GameObject::Create("Cell")->AddComponent<TextMesh>();
        label->transform().localPosition = {x - 50.f, y - 50.f, 0};
        label->size = 0.6f;
        // 7 shares no factor with 30, so any 30 neighbouring cells in a row show every number
        // once. Cell x = 5, y = 2 gives 1 + 41 % 30 = 12. The 10,000 labels thus hold only 30
        // different strings.
        label->SetText(std::to_string(1 + (x * 7 + y * 3) % 30));
        labels.push_back(label);
      }
    }
  }
};

void BM_BoardLabelsSharedLayouts(benchmark::State& state) {
  NumberedBoard board;
  CountingContext context;
  for (auto _ : state) {
    for (TextMesh* label : board.labels) label->Draw(context, *board.camera);
  }
  state.counters["labels"] = static_cast<double>(board.labels.size());
}
BENCHMARK(BM_BoardLabelsSharedLayouts)->Unit(benchmark::kMicrosecond);

void BM_BoardLabelsLaidOutEveryFrame(benchmark::State& state) {
  NumberedBoard board;
  CountingContext context;
  Font* font = Font::Default();
  // Kept outside the loop and cleared for each label, so their capacity is reused rather than
  // allocated anew.
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;
  for (auto _ : state) {
    for (TextMesh* label : board.labels) {
      TextLayoutSettings settings;
      // Matches the size on screen: 0.6 units × 1920 / (2 × 30) pixels a unit = 19.2, cut to 19.
      settings.pixelSize = 19;
      settings.alignment = TextAnchor::MiddleCenter;
      const TextLayout layout = font->Layout(label->text(), settings);
      const Vec2 centre = board.camera->WorldToScreenPoint(label->transform().position().xy());
      vertices.clear();
      indices.clear();
      for (const GlyphQuad& q : layout.quads) {
        const int v = static_cast<int>(vertices.size());
        const Rect& p = q.position;
        // Corners go round the quad from (x, y) by way of (x, yMax). The texture's v runs opposite
        // to y, so the corners at p.y take uv.yMax and those at p.yMax take uv.y.
        vertices.push_back({centre + Vec2{p.x, p.y}, label->color, {q.uv.x, q.uv.yMax()}});
        vertices.push_back({centre + Vec2{p.x, p.yMax()}, label->color, {q.uv.x, q.uv.y}});
        vertices.push_back({centre + Vec2{p.xMax(), p.yMax()}, label->color, {q.uv.xMax(), q.uv.y}});
        vertices.push_back({centre + Vec2{p.xMax(), p.y}, label->color, {q.uv.xMax(), q.uv.yMax()}});
        // Two triangles share the diagonal from v to v + 2. Indices count from the label's first
        // vertex, so its second glyph has v = 4 and adds 4, 5, 6, 4, 6, 7.
        indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
      }
      context.DrawTriangles(layout.atlas, vertices, indices);
    }
  }
  state.counters["labels"] = static_cast<double>(board.labels.size());
}
BENCHMARK(BM_BoardLabelsLaidOutEveryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
