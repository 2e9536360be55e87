// The library screen: start-up to the first drawn library frame with 1,000
// cached catalogue entries against none (tiles on pages not shown must cost
// next to nothing until shown), and a frame of a page of 300 tiles while it
// scrolls. Both run the game's real scene into the headless renderer.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/deployment_config.h"
#include "app/game_scene.h"
#include "app/launch_options.h"
#include "library/main_controller.h"
#include "platform/audio/audio_device.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/images/image_codec.h"
#include "platform/images/texture.h"
#include "platform/loop/engine.h"
#include "platform/rendering/sdl_renderer.h"
#include "platform/rendering/window.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/event_system.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/scroll_rect.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

constexpr const char* kCategories[] = {"pop", "ez", "wol", "f", "a", "nat", "hw", "ny", "new"};

// A data folder of a later start: the privacy accepted, `entries` catalogue
// entries cached (spread over the pages; the first `onFirstPage` all on page
// 0) with their image files on the device.
class Installation {
 public:
  Installation(int entries, int onFirstPage)
      : root_(fs::temp_directory_path() /
              ("tessera_bench_library_" + std::to_string(getpid()) + "_" + std::to_string(entries))) {
    fs::remove_all(root_);
    // Every start logs the time away; keep the benchmark's report readable.
    previousSink_ = Log::SetSink([](Log::Level, std::string_view) {});
    DataFolder::SetRoot(root_ / "data");
    store_ = PrefStore::Open(root_ / "prefs.sqlite");
    PlayerPrefs::Use(store_.get());
    PlayerPrefs::SetInt("PoliceAccepted", 1);
    Texture picture(32, 32);
    for (int x = 0; x < 32; ++x) {
      for (int y = 0; y < 32; ++y)
        picture.SetPixel32(x, y, {static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 8), 120, 255});
    }
    const auto png = ImageCodec::EncodePng(picture);
    Json items = Json::array();
    for (int i = 0; i < entries; ++i) {
      const std::string name = "bench" + std::to_string(i);
      // Nothing listens there: a tile that tries the web fails at once.
      items.push_back({{"itemName", name},
                       {"colorImageUrl", "http://127.0.0.1:9/" + name + "_c.png"},
                       {"grayImageUrl", "http://127.0.0.1:9/" + name + "_g.png"},
                       {"category", i < onFirstPage ? "pop" : kCategories[i % std::size(kCategories)]}});
      DataFolder::WriteAll(DataFolder::PathFor("colorImage_" + name + ".png"), png);
      DataFolder::WriteAll(DataFolder::PathFor("grayImage_" + name + ".png"), png);
    }
    if (entries > 0) PlayerPrefs::SetString(MainController::MyKeyofPref, Json{{"items", items}}.dump());
    PlayerPrefs::Save();
  }
  ~Installation() {
    PlayerPrefs::Use(nullptr);
    store_.reset();
    fs::remove_all(root_);
    Log::SetSink(previousSink_);
  }

 private:
  fs::path root_;
  Log::Sink previousSink_;
  std::unique_ptr<PrefStore> store_;
};

// The game's scene in a headless engine the size of a phone.
struct Game {
  Engine eng{EngineOptions{.headless = true, .virtualClock = true}};

  explicit Game(const LaunchOptions& options = {}) {
    auto window = std::make_unique<Window>(WindowOptions{.width = 540, .height = 960, .headless = true});
    auto renderer = std::make_unique<SdlRenderer>(*window);
    eng.SetEventSource(std::move(window));
    eng.SetRenderer(std::move(renderer));
    EventSystem::Install();
    AudioDevice::Open(true);
    GameScene::Build(DeploymentConfig{}, options);
  }
  ~Game() { AudioDevice::Close(); }

  void DrawnFrame() {
    eng.RequestRender();
    eng.RunFrame();
  }
};

void StartupToFirstLibraryFrame(benchmark::State& state, const LaunchOptions& options) {
  Installation installation(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)) / 10);
  for (auto _ : state) {
    auto game = std::make_unique<Game>(options);
    game->DrawnFrame();
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  state.counters["cached entries"] = static_cast<double>(state.range(0));
}

void BM_StartupToFirstLibraryFrame(benchmark::State& state) { StartupToFirstLibraryFrame(state, {}); }
BENCHMARK(BM_StartupToFirstLibraryFrame)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(8);

// The yardstick: the start-up before pictures were decoded as shown, every
// built-in pair decoded one by one before the first frame, and every tile of
// the page on show set up before it (its cached pairs decoded together).
void BM_StartupToFirstLibraryFrameDecodingAll(benchmark::State& state) {
  StartupToFirstLibraryFrame(state, {.decodeAllAtStart = true, .tilesWaitForSight = false});
}
BENCHMARK(BM_StartupToFirstLibraryFrameDecodingAll)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(8);

// Page 0's 75 built-in tiles and 225 cached ones, scrolled a little every frame.
void BM_ScrollLibraryPage300(benchmark::State& state) {
  Installation installation(225, 225);
  auto game = std::make_unique<Game>();
  game->eng.RunFrames(3);
  MainController& c = *MainController::inst;
  ScrollRect* scroll = c.catalogueParts.contentLayout->gameObject()->parent()->parent()->GetComponent<ScrollRect>();
  int step = 0;
  for (auto _ : state) {
    scroll->SetVerticalNormalizedPosition(0.5f + 0.4f * static_cast<float>((step++ % 200) - 100) / 100.f);
    game->DrawnFrame();
  }
  state.counters["tiles"] = static_cast<double>(c.catalogueParts.contentLayout->gameObject()->children().size());
}
BENCHMARK(BM_ScrollLibraryPage300)->Unit(benchmark::kMillisecond);

}  // namespace
