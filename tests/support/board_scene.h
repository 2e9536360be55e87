#pragma once
// The board screen exactly as the game builds it, for tests and benchmarks:
// the services, the application controller, the canvas and the screen that
// BoardScreen builds on it. The handles a test reaches for are read back
// from the controller's and the board's named fields, so the scene is never
// wired twice. The screen is shown with its camera and board switched off;
// switching both on opens the picture StateOfGame holds, as the library does.
#include "app/board_screen.h"
#include "app/deployment_config.h"
#include "app/service_holder.h"
#include "board/side.h"
#include "controls/bottom_buttons.h"
#include "controls/main_camera.h"
#include "library/main_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/rendering/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_builder.h"
#include "services/sound.h"

namespace tests {

struct BoardScene {
  MainController* controller = nullptr;
  Sound* sound = nullptr;
  engine::GameObject* canvas = nullptr;  // the main canvas
  engine::GameObject* screen = nullptr;  // the board screen's interface
  engine::GameObject* world = nullptr;   // the cameras, the board and its effects
  engine::GameObject* cameraObject = nullptr;
  engine::Camera* mCam = nullptr;
  engine::Camera* fCam = nullptr;
  MainCamera* camera = nullptr;
  engine::GameObject* board = nullptr;
  Side* side = nullptr;
  engine::Slider* slider = nullptr;
  BottomButtons* palette = nullptr;
  engine::GameObject* surface = nullptr;  // the event surface
  engine::RectTransform* topBar = nullptr;
  engine::AudioSource* paintSound = nullptr;

  static BoardScene Build(bool mobile) {
    BoardScene scene;
    scene.controller = engine::GameObject::Create("MainController")->AddComponent<MainController>();
    scene.sound = ServiceHolder::Build(DeploymentConfig{})->GetComponent<Sound>();
    scene.canvas = engine::UiBuilder::CreateCanvas("Canvas")->gameObject();
    BoardScreen::Build(scene.canvas, *scene.controller, BoardScreen::Options{.mobile = mobile});

    MainController& c = *scene.controller;
    scene.screen = c.boardScreenParts.canvasContentOfMain;
    scene.world = c.boardScreenParts.mainScreenItems;
    scene.cameraObject = c.boardScreenParts.cam;
    scene.side = c.boardScreenParts.side;
    scene.board = scene.side->gameObject();
    scene.mCam = scene.side->mCam;
    scene.fCam = scene.side->fCam;
    scene.camera = c.boardScreenParts.cam->GetComponent<MainCamera>();  // the board sees it as its BoardCamera
    scene.slider = scene.side->mySlider;
    scene.palette = c.boardScreenParts.botButtns->GetComponent<BottomButtons>();  // the board sees it as its PaletteBar
    scene.surface = scene.side->handlForEvents;
    scene.topBar = scene.side->topRectTr;
    scene.paintSound = scene.side->drawSound;

    scene.Ready();
    return scene;
  }

  // The screen shown, waiting for a picture: camera and board off first, so
  // that neither wakes before a picture is handed.
  void Ready() const {
    cameraObject->SetActive(false);
    board->SetActive(false);
    world->SetActive(true);
    screen->SetActive(true);
  }
};

}  // namespace tests
