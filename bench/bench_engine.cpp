#include <benchmark/benchmark.h>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace {

class Idle : public engine::Component {
 protected:
  void Update() override {}
};

// An idle headless frame: 1,000 live objects, each with a component, in a
// shallow hierarchy, nothing to draw.
void BM_IdleFrame1000Objects(benchmark::State& state) {
  engine::Engine eng{engine::EngineOptions{.headless = true, .virtualClock = true}};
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
