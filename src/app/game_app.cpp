/*
 * Carries one session from its options to an exit code. Run loads the settings and the script,
 * points the shared services at the data folder, calls Play and then shuts those services down.
 * Play makes the engine, window and renderer, builds the scene and repeats frames until a stop
 * condition holds, with the script acting before and after each one. The engine is local to Play,
 * so it is gone before Run detaches the preferences.
 */
#include "app/game_app.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/button_finder.h"
#include "app/deployment_config.h"
#include "app/frame_stats.h"
#include "app/game_scene.h"
#include "app/loading_screen.h"
#include "app/script_player.h"
#include "app/window_memory.h"
#include "library/main_controller.h"
#include "platform/audio/audio_device.h"
#include "platform/core/log.h"
#include "platform/device/gallery_picker.h"
#include "platform/device/local_notifications.h"
#include "platform/loop/engine.h"
#include "platform/loop/frame_loop.h"
#include "platform/loop/page_probe.h"
#include "platform/loop/time.h"
#include "platform/rendering/screen.h"
#include "platform/rendering/sdl_renderer.h"
#include "platform/rendering/window.h"
#include "platform/scene/game_object.h"
#include "platform/storage/assets.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/event_system.h"
#include "platform/web/http_client.h"
#include "platform/web/network.h"
#include "services/my_notific.h"

namespace {

std::filesystem::path DataDirectory(const std::string& chosen) {
  if (!chosen.empty()) return chosen;
  return engine::DataFolder::DefaultPath("tessera");
}

// An empty path is a valid empty script, while nothing means a script was asked for and failed;
// Run stops only on the second.
std::optional<Script> LoadScript(const std::string& path) {
  if (path.empty()) return Script{};
  auto text = engine::DataFolder::ReadText(path);
  if (!text) {
    engine::Log::Error("cannot read the script " + path);
    return std::nullopt;
  }
  std::string error;
  auto script = Script::Parse(*text, error);
  if (!script) engine::Log::Error(error);
  return script;
}

// A window without vsync would spin; keep to 60 frames per second. A frame
// that drew nothing ends the wait early when input arrives.
void PaceFrame(engine::Engine& engine, std::chrono::steady_clock::time_point frameStart, bool drawn) {
  // 16667 microseconds is a sixtieth of a second, so a frame that took 5 ms leaves about 11.7 ms
  // to wait. A frame that overran leaves nothing and the next starts at once.
  const auto left = std::chrono::microseconds(16667) - (std::chrono::steady_clock::now() - frameStart);
  if (left <= left.zero()) return;
  if (drawn)
    std::this_thread::sleep_for(left);
  else
    engine.WaitForInput(std::chrono::duration<double>(left).count());
}

}  // namespace

int GameApp::Run() {
  auto config = DeploymentConfig::Load(options_.configPath);
  auto script = LoadScript(options_.scriptPath);
  // Checked only after both loads, so a bad settings file and a bad script are both logged in the
  // same run.
  if (!config || !script) return 2;

  // Must come first, since the paths of the preferences and the notifications below are built from
  // this root.
  engine::DataFolder::SetRoot(DataDirectory(options_.dataDir));
  auto prefs = engine::PrefStore::Open(engine::DataFolder::Root() / "prefs.sqlite");
  // Only a plain pointer is handed over; the store belongs to this function, which is why it is
  // detached again before returning.
  engine::PlayerPrefs::Use(prefs.get());
  engine::LocalNotifications::SetStoreFile(engine::DataFolder::Root() / "notifications.json");
  if (options_.offline) engine::Network::SetOverride(false);
  const int result = Play(*config, std::move(*script));
  // Comes after Play so that it includes what is written while the scene is told to pause and
  // quit.
  engine::PlayerPrefs::Save();
  engine::HttpClient::Shared().Shutdown();
  engine::AudioDevice::Close();
  engine::PlayerPrefs::Use(nullptr);
  return result;
}

int GameApp::Play(const DeploymentConfig& config, Script script) {
  engine::Engine engine(engine::EngineOptions{
      .headless = options_.headless, .virtualClock = options_.headless, .mobile = options_.mobile});
  engine::WindowOptions windowOptions{.width = options_.width,
                                      .height = options_.height,
                                      .headless = options_.headless,
                                      .iconPath = engine::Assets::Path("ui/app_icon.png").string()};
  // Has to run before the window is made, because the window takes its size from these options.
  WindowMemory::Recall(windowOptions, options_.sizeGiven);
  auto window = std::make_unique<engine::Window>(windowOptions);
  if (!window->ok()) return 1;
  // The engine takes ownership of the window and the renderer below, so plain pointers are kept
  // for use after the loop. They hold as long as the engine does.
  const engine::Window* shownWindow = window.get();
  window->onFileDropped = [](const std::string& path) {
    // With no picker waiting, a photo dropped on the creations or the creator is the pick.
    if (!engine::GalleryPicker::waiting() && MainController::inst &&
        MainController::inst->photoPick().TakeDroppedPhoto(path))
      return;
    engine::GalleryPicker::Answer(path);
  };
  auto renderer = std::make_unique<engine::SdlRenderer>(*window);
  engine::SdlRenderer* screen = renderer.get();
  engine.SetEventSource(std::move(window));
  engine.SetRenderer(std::move(renderer));
  engine::EventSystem::Install();
  engine::AudioDevice::Open(options_.headless);

  GameScene::Build(config, options_);
  engine::GameObject::Create("MyNotific")->AddComponent<MyNotific>();
  // Over the library while it builds; a picture opened from the command line goes straight to the board.
  if ((!options_.headless || options_.intro) && options_.openName.empty()) LoadingScreen::Build(config);

  // The hooks refer to the engine and the renderer's pointer in this function, so the player must
  // not outlive it. Being declared after the engine, it is destroyed first.
  ScriptPlayer player(
      std::move(script),
      ScriptPlayer::Hooks{
          .requestRender = [&] { engine.RequestRender(); },
          .screenshot = [&](const std::string& path) { screen->Screenshot(path); },
          .pick = [](const std::string& path) { engine::GalleryPicker::Answer(path); },
          .network = [](bool on) { engine::Network::SetOverride(on); },
          .quit = [&] { engine.RequestQuit(); },
          .buttonCentres = [&](const std::string& name) { return ButtonFinder::Centres(engine.roots(), name); },
      },
      options_.mobile);
  engine::PageProbe::SetButtonFinder(
      [&](const std::string& name) { return ButtonFinder::Centres(engine.roots(), name); });
  const bool scripted = !options_.scriptPath.empty();
  int frames = 0;
  FrameStats stats;
  engine::FrameLoop::Run([&] {
    // The tests run before the frame, so a limit of 3 plays exactly three. A headless run without
    // a limit ends with its script, or before the first frame when it has none.
    if (engine.quitRequested()) return false;
    if (options_.frames && frames >= *options_.frames) return false;
    if (options_.headless && !options_.frames && (!scripted || player.finished())) return false;
    const auto frameStart = std::chrono::steady_clock::now();
    const uint64_t drawnBefore = engine.framesDrawn();
    // Input from the script must be in place before RunFrame, which is what reacts to it;
    // AfterFrame then runs on the finished frame.
    player.BeforeFrame(engine.input(), engine::Time::time(), engine::Screen::height());
    engine.RunFrame();
    engine::LocalNotifications::ShowDue();
    player.AfterFrame();
    // RunFrame may find nothing to draw, so the count from before it is compared with the count
    // now.
    const bool drawn = engine.framesDrawn() != drawnBefore;
    // Measured before the pacing wait, so the figure is the work done and not the 60 frames per
    // second limit.
    stats.Tick(drawn, std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count());
    ++frames;
    if (!player.error().empty()) return false;
    // A browser calls the frames at the display's rate itself.
    if (!options_.headless && !engine::FrameLoop::PacedByBrowser()) PaceFrame(engine, frameStart, drawn);
    return true;
  });
  // The finder refers to the engine, which ends with this function, so it must not stay
  // registered.
  engine::PageProbe::SetButtonFinder(nullptr);

  // Leaving is treated like going to the background, so progress is saved.
  WindowMemory::Keep(*shownWindow);
  engine.SendApplicationPause(true);
  engine.SendApplicationQuit();
  if (!options_.screenshotPath.empty()) screen->Screenshot(options_.screenshotPath);
  if (options_.stats) std::printf("%s\n", stats.Line().c_str());
  // A failed script decides the exit code only here, after the window's state, the pause and quit
  // calls, the screenshot and the statistics have been dealt with as in a good run.
  if (!player.error().empty()) {
    engine::Log::Error(player.error());
    return 2;
  }
  return 0;
}
