// The loading screen's cost: what it adds to the start before the first
// frame, and what playing its clip costs a frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/deployment_config.h"
#include "app/game_scene.h"
#include "app/launch_options.h"
#include "app/loading_screen.h"
#include "platform/audio/audio_device.h"
#include "platform/core/log.h"
#include "platform/images/texture.h"
#include "platform/loop/engine.h"
#include "platform/rendering/sdl_renderer.h"
#include "platform/rendering/window.h"
#include "platform/storage/assets.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/event_system.h"
#include "platform/video/theora_clip.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// A fresh data folder and preference file, quiet logs.
struct Folder {
  fs::path root = fs::temp_directory_path() / ("tessera-bench-loading-" + std::to_string(::getpid()));
  std::unique_ptr<PrefStore> store;
  Log::Sink previous = Log::SetSink([](Log::Level, std::string_view) {});
  Folder() {
    DataFolder::SetRoot(root);
    store = PrefStore::Open(root / "prefs.sqlite");
    PlayerPrefs::Use(store.get());
  }
  ~Folder() {
    PlayerPrefs::Use(nullptr);
    store.reset();
    fs::remove_all(root);
    Log::SetSink(previous);
  }
};

// Arg 0: the library alone, as a headless run starts; 1: with the loading
// screen over it, as a window starts. Both to the first drawn frame.
void BM_StartToFirstFrame(benchmark::State& state) {
  Folder folder;
  for (auto _ : state) {
    auto eng = std::make_unique<Engine>(EngineOptions{.headless = true, .virtualClock = true});
    auto window = std::make_unique<Window>(WindowOptions{.width = 540, .height = 960, .headless = true});
    auto renderer = std::make_unique<SdlRenderer>(*window);
    eng->SetEventSource(std::move(window));
    eng->SetRenderer(std::move(renderer));
    EventSystem::Install();
    AudioDevice::Open(true);
    GameScene::Build(DeploymentConfig{}, LaunchOptions{});
    if (state.range(0)) LoadingScreen::Build(DeploymentConfig{});
    eng->RequestRender();
    eng->RunFrame();
    state.PauseTiming();
    eng.reset();
    AudioDevice::Close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(8);

// One frame of a loading clip decoded and turned into RGBA, as each frame
// the clip shows costs; the clip's 24 a second must fit beside the game's 60.
void BM_LoadingClipFrame(benchmark::State& state) {
  std::string error;
  auto clip = TheoraClip::Load(Assets::Path("video/loading_1.ogv").string(), error);
  if (!clip) {
    state.SkipWithError(error.c_str());
    return;
  }
  Texture frame;
  for (auto _ : state) {
    if (!clip->DecodeNext(frame)) {
      state.PauseTiming();
      clip->Rewind();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_LoadingClipFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
