#pragma once
// The creator screen the game builds, on a controller of its own, with the
// toast, a scratch data folder and a real preference file.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/creator_screen.h"
#include "app/toast_view.h"
#include "creator/main_creater.h"
#include "library/main_controller.h"
#include "platform/audio/audio_device.h"
#include "platform/images/texture.h"
#include "platform/loop/engine.h"
#include "platform/scene/game_object.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "services/state_of_game.h"
#include "services/toast.h"
#include "support/data_scratch_folder.h"

namespace creator_test {

using namespace engine;

// w x h, every pixel telling its own column and row (from the bottom).
inline std::shared_ptr<Texture> Numbered(int width, int height) {
  auto texture = std::make_shared<Texture>(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      texture->SetPixel32(x, y,
                          {static_cast<uint8_t>(x % 256), static_cast<uint8_t>(y % 256),
                           static_cast<uint8_t>((x / 256) * 16 + y / 256), 255});
    }
  }
  return texture;
}

inline std::shared_ptr<Texture> Filled(int width, int height, Color32 colour) {
  auto texture = std::make_shared<Texture>(width, height);
  texture->Fill(colour);
  return texture;
}

class CreatorTest : public ::testing::Test {
 protected:
  // Not headless: as a player's window would be, so the device's picker is asked.
  explicit CreatorTest(bool headless = true) : eng_(EngineOptions{.headless = headless, .virtualClock = true}) {
    DataFolder::SetRoot(folder_ / "data");
    prefs_ = PrefStore::Open(folder_ / "prefs.db");
    PlayerPrefs::Use(prefs_.get());
    StateOfGame::Reset();
    AudioDevice::Open(true);
    canvas_ = UiBuilder::CreateCanvas("Canvas")->gameObject();
    controller_ = canvas_->AddComponent<MainController>();
    screen_ = CreatorScreen::Build(canvas_, *controller_);
    controller_->footerParts.makeScreen = screen_;
    ToastView::Build(canvas_);
    screen_->SetActive(true);
    eng_.RunFrames(1);
  }
  ~CreatorTest() override {
    GameObject::DestroyImmediate(canvas_);
    PlayerPrefs::Use(nullptr);
    AudioDevice::Close();
  }

  MainCreater& creator() { return *controller_->footerParts.mOc; }
  // Sets the slider so that v = minimum + maximum - value is `divisor`.
  void SetDivisor(float divisor) {
    Slider& slider = *creator().mySlider;
    slider.SetValue(slider.minValue() + slider.maxValue() - divisor);
  }
  std::string ToastText() const {
    if (!Toast::instance || !Toast::instance->isShowing()) return "";
    return Toast::instance->messageTransform->gameObject()->GetComponent<Text>()->text();
  }
  void Frames(int count = 1) { eng_.RunFrames(count); }

  tests::ScratchFolder folder_;
  std::unique_ptr<PrefStore> prefs_;
  Engine eng_;
  GameObject* canvas_ = nullptr;
  GameObject* screen_ = nullptr;
  MainController* controller_ = nullptr;
};

}  // namespace creator_test
