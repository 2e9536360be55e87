#include "board/tab_input.h"

#include <algorithm>

#include "board/side.h"
#include "board/tab.h"
#include "platform/input/input.h"
#include "platform/rendering/camera.h"
#include "platform/scene/game_object.h"

namespace {

// Hands `found` the world point under the pointer through each camera that
// sees `layer`, the front one first, until it answers true.
template <class Found>
void ThroughCameras(int layer, Found found) {
  const engine::Vec2 screen = engine::Input::mousePosition();
  auto cameras = engine::Camera::allCameras();
  for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
    const engine::Camera* camera = *it;
    if (camera->pixelRect().Contains(screen) && camera->Sees(layer) && found(camera->ScreenToWorldPoint(screen)))
      return;
  }
}

}  // namespace

Tab* TabInput::TabUnderPointer() const {
  Tab* under = nullptr;
  ThroughCameras(gameObject()->layer, [&](engine::Vec2 world) {
    Tab* tab = side->TabAt(world);
    if (tab && tab->activeSelf()) under = tab;
    return under != nullptr;
  });
  return under;
}

std::optional<engine::Vec2> TabInput::HeldPointerOnBoard() const {
  const bool oneHeldPointer =
      engine::Input::GetMouseButton(0) && (!engine::Input::isMobilePlatform() || engine::Input::touchCount() == 1);
  std::optional<engine::Vec2> point;
  if (!oneHeldPointer) return point;
  ThroughCameras(gameObject()->layer, [&](engine::Vec2 world) {
    point = world;
    return true;
  });
  return point;
}

// A finished board takes no touches: a cell restored as painted is still
// live, and holding it would switch drag painting on again.
void TabInput::OnMouseDown() {
  pressed_ = side->isGameDone ? nullptr : TabUnderPointer();
  if (pressed_) pressed_->OnMouseDown();
}

// Frames can come slower than a quick swipe crosses cells: every cell the
// held pointer passed since the last frame takes the hover too, so a drag
// paints an unbroken line however slow the frames.
void TabInput::OnMouseOver() {
  if (side->isGameDone) return;
  Tab* tab = TabUnderPointer();
  if (!tab) return;
  const std::optional<engine::Vec2> now = HeldPointerOnBoard();
  if (lastHeldPoint_ && now) {
    for (Tab* passed : side->TabsAlong(*lastHeldPoint_, *now)) {
      if (passed != tab) passed->OnMouseOver();
    }
  }
  tab->OnMouseOver();
}

// After the pointer's events, so the next frame's hover starts from here.
void TabInput::LateUpdate() { lastHeldPoint_ = HeldPointerOnBoard(); }

// A cell switched off since its press takes no release, as a scene object
// switched off takes no events.
void TabInput::OnMouseUp() {
  Tab* tab = pressed_;
  pressed_ = nullptr;
  if (tab && tab->activeSelf() && !side->isGameDone) tab->OnMouseUp();
}

bool TabInput::Holding() const {
  return std::any_of(held_.begin(), held_.end(), [](const Tab* tab) { return tab->mouse_hold; });
}

void TabInput::ReleaseHolds() {
  if (held_.empty()) return;
  // A hold belongs to one gesture: it goes when the finger lifts (or a
  // second one lands), so a later swipe beside the cell pans.
  const bool letGo =
      engine::Input::isMobilePlatform() ? engine::Input::touchCount() != 1 : engine::Input::GetMouseButtonUp(0);
  if (!letGo) return;
  for (Tab* tab : held_) tab->mouse_hold = false;
  held_.clear();
}
