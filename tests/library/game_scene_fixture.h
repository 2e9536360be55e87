#pragma once
// The game's real scene, built headless in the test process: a virtual clock,
// an offscreen window the size of a phone, a real preference file and data
// folder, and small pictures made in code.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/deployment_config.h"
#include "app/game_scene.h"
#include "app/launch_options.h"
#include "library/main_controller.h"
#include "platform/audio/audio_device.h"
#include "platform/device/share_sheet.h"
#include "platform/device/url_opener.h"
#include "platform/images/texture.h"
#include "platform/loop/engine.h"
#include "platform/loop/time.h"
#include "platform/rendering/screen.h"
#include "platform/rendering/sdl_renderer.h"
#include "platform/rendering/window.h"
#include "platform/scene/game_object.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "services/state_of_game.h"
#include "support/data_scratch_folder.h"

namespace library_test {

using namespace engine;

class GameSceneTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;
  static constexpr const char* kStorePage = "https://store.example/tessera";

  explicit GameSceneTest(bool mobile = false, int width = kWidth, int height = kHeight)
      : eng_(EngineOptions{.headless = true, .virtualClock = true, .mobile = mobile}),
        mobile_(mobile),
        width_(width),
        height_(height) {}

  void SetUp() override {
    DataFolder::SetRoot(folder_ / "data");
    PlayerPrefs::Use(store_.get());
    StateOfGame::Reset();
    ShareSheet::ClearRequests();
    UrlOpener::ClearRequests();
    auto window = std::make_unique<Window>(WindowOptions{.width = width_, .height = height_, .headless = true});
    auto renderer = std::make_unique<SdlRenderer>(*window);
    renderer_ = renderer.get();
    eng_.SetEventSource(std::move(window));
    eng_.SetRenderer(std::move(renderer));
    EventSystem::Install();
    AudioDevice::Open(true);
    DeploymentConfig config;
    config.storePageAddress = kStorePage;
    LaunchOptions options;
    options.mobile = mobile_;
    BeforeBuild(config);
    GameScene::Build(config, options);
    controller_ = MainController::inst;
    ASSERT_NE(controller_, nullptr);
    eng_.RunFrames(2);
  }

  void TearDown() override {
    PlayerPrefs::Use(nullptr);
    AudioDevice::Close();
  }

  // What a run left in the store and how the game is deployed, before the scene is built.
  virtual void BeforeBuild(DeploymentConfig& /*config*/) {}

  MainController& controller() { return *controller_; }

  // A square picture: its colour image holds `colours` column by column
  // (left column bottom-up first), its grey image is the same in grey.
  static std::shared_ptr<Texture> Picture(int side, const std::vector<Color>& colours, bool grey = false) {
    auto image = std::make_shared<Texture>(side, side);
    for (int x = 0; x < side; ++x) {
      for (int y = 0; y < side; ++y) {
        Color c = colours[(x * side + y) % colours.size()];
        if (grey) {
          const float level = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
          c = {level, level, level, c.a};
        }
        image->SetPixel(x, y, c);
      }
    }
    return image;
  }

  bool Open(const std::string& name, int side, const std::vector<Color>& colours) {
    return controller().OpenPicture(name, Picture(side, colours), Picture(side, colours, true), nullptr);
  }

  // Runs frames until `seconds` of game time have passed since now.
  void Wait(double seconds) { eng_.RunFor(seconds); }

  static bool Shown(const GameObject* object) { return object && object->activeInHierarchy(); }

  // A tap at a window pixel, origin at the bottom-left like the engine.
  void Tap(Vec2 pixel) {
    eng_.input().Queue({.type = RawInputEvent::Type::MouseDown, .position = pixel});
    eng_.RunFrame();
    eng_.input().Queue({.type = RawInputEvent::Type::MouseUp, .position = pixel});
    eng_.RunFrames(2);
  }

  void TapOn(const GameObject* target) { Tap(target->GetComponent<RectTransform>()->screenRect().center()); }

  Texture Frame() {
    eng_.RequestRender();
    eng_.RunFrame();
    return renderer_->ReadPixels();
  }

  tests::ScratchFolder folder_;
  std::unique_ptr<PrefStore> store_ = PrefStore::Open(folder_ / "prefs.sqlite");
  Engine eng_;
  bool mobile_ = false;
  int width_, height_;
  SdlRenderer* renderer_ = nullptr;
  MainController* controller_ = nullptr;
};

}  // namespace library_test
