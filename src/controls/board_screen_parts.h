#pragma once

namespace engine {
class GameObject;
}  // namespace engine
class Side;

// The board screen's parts that the completion flow and the screen switch
// show and hide: wired by the scene into the application controller's
// boardScreenParts.
struct BoardScreenParts {
  // The two screens: the library and the board screen's two parts.
  engine::GameObject* canvasOfHome = nullptr;
  engine::GameObject* canvasContentOfMain = nullptr;
  engine::GameObject* mainScreenItems = nullptr;

  engine::GameObject* botButtns = nullptr;  // palette bar and tools
  engine::GameObject* backBttn = nullptr;
  engine::GameObject* cam = nullptr;       // carries MainCamera
  engine::GameObject* mySlider = nullptr;  // zoom slider without touch
  engine::GameObject* chalengePanel = nullptr;
  engine::GameObject* tutorialCanvas = nullptr;  // the painting tip
  engine::GameObject* loadingInfo = nullptr;
  Side* side = nullptr;

  // Leaving an unfinished challenge asks first.
  engine::GameObject* wanttoLeaveImagePanel = nullptr;
  bool sureLeave = false;
};
