#include <benchmark/benchmark.h>

#include "platform/loop/engine.h"
#include "platform/rendering/sdl_renderer.h"
#include "platform/rendering/window.h"
#include "platform/scene/game_object.h"
#include "platform/ui/event_system.h"

namespace {

class Idle : public engine::Component {
 protected:
  void Update() override {}
};

// An idle headless frame as the game runs it (offscreen window, renderer, UI
// events): 1,000 live objects, each with a component, in a shallow hierarchy.
void BM_IdleFrame1000Objects(benchmark::State& state) {
  engine::Engine eng{engine::EngineOptions{.headless = true, .virtualClock = true}};
  auto window = std::make_unique<engine::Window>(engine::WindowOptions{.headless = true});
  eng.SetRenderer(std::make_unique<engine::SdlRenderer>(*window));
  eng.SetEventSource(std::move(window));
  engine::EventSystem::Install();
  engine::GameObject* root = engine::GameObject::Create("root");
  for (int i = 0; i < 1000; ++i) {
    engine::GameObject* parent = i % 10 == 0 ? root : root->child(root->childCount() - 1);
    engine::GameObject::Create("object", parent)->AddComponent<Idle>();
  }
  eng.RunFrames(2);
  for (auto _ : state) eng.RunFrame();
}
BENCHMARK(BM_IdleFrame1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
