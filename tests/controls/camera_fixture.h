#pragma once
// The board camera with its controller over a 10 × 10 board centred on the
// origin, the event surface over the screen, the three tips, and a real
// preference file. Portrait 540 × 960 pixels: at size 5 one world unit is
// 96 pixels and the view is 5.625 units wide.
#include <gtest/gtest.h>

#include <memory>

#include "board/side.h"
#include "controls/event_checker.h"
#include "controls/main_camera.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/player_prefs.h"
#include "platform/pref_store.h"
#include "platform/rect_transform.h"
#include "platform/screen.h"
#include "platform/ui_builder.h"
#include "services/state_of_game.h"
#include "support/data_scratch_folder.h"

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

class CameraTest : public ::testing::Test {
 protected:
  explicit CameraTest(bool mobile = false)
      : eng_(EngineOptions{.headless = true, .virtualClock = true, .mobile = mobile}) {
    Screen::SetSize(540, 960);
    StateOfGame::Reset();
    OpenPrefs();
    EventSystem::Install();

    GameObject* boardObject = GameObject::Create("Board");
    boardObject->SetActive(false);  // bounds only: no picture is built
    side_ = boardObject->AddComponent<Side>();
    side_->myMinX = side_->myMinY = -5;
    side_->myMaxX = side_->myMaxY = 5;
    side_->myMinOrthographicScale = 0.8f;
    side_->maxMyOrthographicScale = 6;

    GameObject* canvas = UiBuilder::CreateCanvas("Canvas")->gameObject();
    zoomTip_ = UiBuilder::Child(canvas, "ZoomTip", UiLayout::Centered({10, 10}))->gameObject();
    soundTip_ = UiBuilder::Child(canvas, "SoundTip", UiLayout::Centered({10, 10}))->gameObject();
    paintTip_ = UiBuilder::Child(canvas, "PaintTip", UiLayout::Centered({10, 10}))->gameObject();
    for (const char* name : {"Hand", "Arrow", "Close"}) UiBuilder::Child(paintTip_, name, UiLayout::Centered({1, 1}));
    for (GameObject* tip : {zoomTip_, soundTip_, paintTip_}) tip->SetActive(false);
    panel_ = UiBuilder::Child(canvas, "CompletePanel", UiLayout::Centered({10, 10}))->gameObject();
    panel_->SetActive(false);

    GameObject* second = GameObject::Create("FCamera");
    fCam_ = second->AddComponent<Camera>();
    fCam_->cullingMask = 0;

    cameraObject_ = GameObject::Create("BoardCamera");
    cameraObject_->tag = "MainCamera";
    cameraObject_->transform().localPosition = {0, 0, -10};
    cameraObject_->SetActive(false);
    mCam_ = cameraObject_->AddComponent<Camera>();
    mCam_->orthographicSize = 5;
    fCam_->orthographicSize = 5;
    controller_ = cameraObject_->AddComponent<MainCamera>();
    controller_->mCam = mCam_;
    controller_->fCam = fCam_;
    controller_->side = side_;
    controller_->k1 = controller_->k2 = 0.2f;
    controller_->completePanel = panel_;
    controller_->zoomTutorial = zoomTip_;
    controller_->soundTutorial = soundTip_;
    controller_->tutorialCanvas = paintTip_;

    Image* surface = UiBuilder::AddImage(canvas, "HandleForEvents", UiLayout::Stretch(), Color::Clear());
    surface->gameObject()->SetAsFirstSibling();  // under the tips, like the board's
    surface->gameObject()->AddComponent<EventChecker>()->myMcamera = controller_;

    steps_ = GameObject::Create("Steps")->AddComponent<StepCounter>();
    cameraObject_->SetActive(true);
  }
  ~CameraTest() override { PlayerPrefs::Use(nullptr); }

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

  // One pointer (the mouse, or finger 0 on a phone).
  void Down(Vec2 p) { Queue(Mobile() ? RawInputEvent::Type::TouchDown : RawInputEvent::Type::MouseDown, p); Frame(); }
  void Move(Vec2 p) { Queue(Mobile() ? RawInputEvent::Type::TouchMove : RawInputEvent::Type::MouseMove, p); Frame(); }
  void Up(Vec2 p) { Queue(Mobile() ? RawInputEvent::Type::TouchUp : RawInputEvent::Type::MouseUp, p); Frame(); }
  void MoveInSteps(Vec2 from, Vec2 to, int frames) {
    for (int i = 1; i <= frames; ++i) Move(from + (to - from) * (static_cast<float>(i) / frames));
  }
  static bool Mobile() { return Input::isMobilePlatform(); }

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
  StepCounter* steps_ = nullptr;
};

class PhoneCameraTest : public CameraTest {
 protected:
  PhoneCameraTest() : CameraTest(true) {}

  void Finger(RawInputEvent::Type type, int finger, Vec2 p) { Queue(type, p, finger); }
};

}  // namespace controls_test
