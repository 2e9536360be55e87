// A frame of a scrolling list of 300 picture tiles (rounded image + label),
// drawn into a context that only counts, with cached meshes against the
// simple form that rebuilds every mesh (and lays out every label) each frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/game_object.h"
#include "platform/grid_layout_group.h"
#include "platform/image.h"
#include "platform/rect_mask_2d.h"
#include "platform/rect_transform.h"
#include "platform/screen.h"
#include "platform/scroll_rect.h"
#include "platform/text.h"
#include "platform/ui_builder.h"

namespace {

using namespace engine;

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
  Engine eng{EngineOptions{.headless = true, .virtualClock = true}};
  Canvas* canvas = nullptr;
  ScrollRect* scroll = nullptr;
  std::vector<Image*> images;
  std::vector<Text*> labels;

  TileList() {
    Screen::SetSize(1080, 1920);
    EventSystem::Install();
    canvas = UiBuilder::CreateCanvas("Canvas");
    Image* view = UiBuilder::AddImage(canvas->gameObject(), "Scroll", UiLayout::Stretch(0, 200, 0, 200), Color::White());
    view->gameObject()->AddComponent<RectMask2D>();
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    RectTransform* content = UiBuilder::Child(view->gameObject(), "Content", UiLayout{{0, 1}, {1, 1}, {0.5f, 1}, {}, {}});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {320, 380};
    grid->spacing = {30, 30};
    grid->padding = {30, 30, 30, 30};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->fitHeightToContent = true;
    scroll->content = content;
    const Sprite card = UiBuilder::RoundedRect(24);
    for (int i = 0; i < 300; ++i) {
      Image* tile = UiBuilder::AddImage(content->gameObject(), "Tile", UiLayout::Centered({1, 1}), card, Color::Hex(0xF4F1EA));
      TextStyle style;
      style.size = 44;
      labels.push_back(UiBuilder::AddText(tile->gameObject(), "Name", UiLayout{{0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-20, 60}},
                                          "Picture " + std::to_string(i + 1), style));
      images.push_back(tile);
    }
    eng.RunFrame();
  }

  // Scrolls a little, runs the frame and draws the canvas.
  void Frame(CountingContext& context, int step) {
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
    const Color shade = step % 2 ? Color::Hex(0xF4F1EA) : Color::Hex(0xF4F1EB);
    for (Image* image : list.images) image->SetColor(shade);
    for (Text* label : list.labels) label->SetColor(shade * Color::Black());
    list.Frame(context, step++);
  }
  state.counters["draws/frame"] = static_cast<double>(context.calls) / state.iterations();
}
BENCHMARK(BM_ScrollFrameRebuildingEveryMesh)->Unit(benchmark::kMicrosecond);

}  // namespace
