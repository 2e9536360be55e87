#pragma once
// The game's own board screen (support/board_scene.h) with its camera
// controller over a 10 × 10 board centred on the origin, the event surface,
// the three tips, and a real preference file. Portrait 540 × 960 pixels: at size 5 one world unit is
// 96 pixels and the view is 5.625 units wide.
#include <gtest/gtest.h>

#include <memory>

#include "board/side.h"
#include "controls/event_checker.h"
#include "controls/main_camera.h"
#include "platform/audio/audio_device.h"
#include "platform/input/input.h"
#include "platform/loop/engine.h"
#include "platform/rendering/camera.h"
#include "platform/rendering/screen.h"
#include "platform/scene/game_object.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_builder.h"
#include "services/state_of_game.h"
#include "support/board_scene.h"
#include "support/data_scratch_folder.h"
#include "support/pointer_steps.h"

namespace controls_test {

using namespace engine;

inline constexpr float kPixelsPerUnit = 96;
inline constexpr Vec2 kScreenCentre{270, 480};

// Counts physics steps, to line input up with them.
class StepCounter : public Component {
 public:
  int steps = 0;

 protected:
  void FixedUpdate() override { ++steps; }
};

class CameraTest : public ::testing::Test, public tests::PointerSteps<CameraTest> {
  friend class tests::PointerSteps<CameraTest>;  // it queues and runs frames here
 protected:
  explicit CameraTest(bool mobile = false)
      : eng_(EngineOptions{.headless = true, .virtualClock = true, .mobile = mobile}) {
    Screen::SetSize(540, 960);
    StateOfGame::Reset();
    OpenPrefs();
    DataFolder::SetRoot(folder_ / "data");
    AudioDevice::Open(true);
    EventSystem::Install();

    // The game's own board screen; the board is given bounds only, no picture.
    const tests::BoardScene scene = tests::BoardScene::Build(mobile);
    side_ = scene.side;
    side_->myMinX = side_->myMinY = -5;
    side_->myMaxX = side_->myMaxY = 5;
    side_->myMinOrthographicScale = 0.8f;
    side_->maxMyOrthographicScale = 6;

    cameraObject_ = scene.cameraObject;
    mCam_ = scene.mCam;
    fCam_ = scene.fCam;
    mCam_->orthographicSize = 5;
    fCam_->orthographicSize = 5;
    controller_ = scene.camera;
    controller_->k1 = controller_->k2 = 0.2f;
    panel_ = controller_->completePanel;
    zoomTip_ = controller_->zoomTutorial;
    soundTip_ = controller_->soundTutorial;
    paintTip_ = controller_->tutorialCanvas;
    surface_ = scene.surface;

    steps_ = GameObject::Create("Steps")->AddComponent<StepCounter>();
    cameraObject_->SetActive(true);
  }
  ~CameraTest() override {
    PlayerPrefs::Use(nullptr);
    AudioDevice::Close();
  }

  // A new run of the game reads the same preference file.
  void OpenPrefs() {
    PlayerPrefs::Use(nullptr);
    prefs_.reset();
    prefs_ = PrefStore::Open(folder_ / "prefs.db");
    PlayerPrefs::Use(prefs_.get());
  }
  // The board switching the controller off and on, as between two pictures.
  void Reopen() {
    controller_->SetEnabled(false);
    controller_->SetEnabled(true);
  }

  void Queue(RawInputEvent::Type type, Vec2 position, int id = 0) {
    eng_.input().Queue(RawInputEvent{.type = type, .id = id, .position = position});
  }
  void Frame(int count = 1) { eng_.RunFrames(count); }
  // Frames until `count` more physics steps have run.
  void Steps(int count) {
    const int until = steps_->steps + count;
    while (steps_->steps < until) Frame();
  }

  Vec3 CameraAt() const { return cameraObject_->transform().position(); }
  float HalfWidth() const { return mCam_->orthographicSize * mCam_->aspect(); }

  tests::ScratchFolder folder_;
  std::unique_ptr<PrefStore> prefs_;
  Engine eng_;
  Side* side_ = nullptr;
  GameObject* cameraObject_ = nullptr;
  Camera* mCam_ = nullptr;
  Camera* fCam_ = nullptr;
  MainCamera* controller_ = nullptr;
  GameObject* zoomTip_ = nullptr;
  GameObject* soundTip_ = nullptr;
  GameObject* paintTip_ = nullptr;
  GameObject* panel_ = nullptr;
  GameObject* surface_ = nullptr;  // the event surface
  StepCounter* steps_ = nullptr;
};

class PhoneCameraTest : public CameraTest {
 protected:
  PhoneCameraTest() : CameraTest(true) {}

  void Finger(RawInputEvent::Type type, int finger, Vec2 p) { Queue(type, p, finger); }
};

}  // namespace controls_test
