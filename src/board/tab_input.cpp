#include "board/tab_input.h"

#include "board/side.h"
#include "board/tab.h"
#include "platform/input/input.h"
#include "platform/rendering/camera.h"
#include "platform/scene/game_object.h"

Tab* TabInput::TabUnderPointer() const {
  const engine::Vec2 screen = engine::Input::mousePosition();
  auto cameras = engine::Camera::allCameras();
  for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
    const engine::Camera* camera = *it;
    if (!camera->pixelRect().Contains(screen) || !camera->Sees(gameObject()->layer)) continue;
    Tab* tab = side->TabAt(camera->ScreenToWorldPoint(screen));
    if (tab && tab->activeSelf()) return tab;
  }
  return nullptr;
}

// A finished board takes no touches: a cell restored as painted is still
// live, and holding it would switch drag painting on again.
void TabInput::OnMouseDown() {
  pressed_ = side->isGameDone ? nullptr : TabUnderPointer();
  if (pressed_) pressed_->OnMouseDown();
}

void TabInput::OnMouseOver() {
  if (side->isGameDone) return;
  if (Tab* tab = TabUnderPointer()) tab->OnMouseOver();
}

// A cell switched off since its press takes no release, as a scene object
// switched off takes no events.
void TabInput::OnMouseUp() {
  Tab* tab = pressed_;
  pressed_ = nullptr;
  if (tab && tab->activeSelf() && !side->isGameDone) tab->OnMouseUp();
}
