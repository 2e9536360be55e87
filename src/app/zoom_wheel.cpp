#include "app/zoom_wheel.h"

#include <algorithm>

#include "board/side.h"
#include "controls/main_camera.h"
#include "platform/input/input.h"
#include "platform/rendering/camera.h"
#include "platform/rendering/screen.h"
#include "platform/scene/game_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/slider.h"

bool ZoomWheel::Ready() const {
  return mCam && camera && side && side->isActiveAndEnabled() && !side->isGameDone && camera->isActiveAndEnabled();
}

bool ZoomWheel::SliderDrives() const {
  return slider && slider->gameObject()->activeInHierarchy() && !engine::Input::isMobilePlatform();
}

engine::Vec2 ZoomWheel::ScreenMiddle() { return {engine::Screen::width() / 2.f, engine::Screen::height() / 2.f}; }

bool ZoomWheel::OverBoard(engine::Vec2 screenPoint) const {
  const std::vector<engine::GameObject*> hits = engine::EventSystem::RaycastAll(screenPoint);
  return hits.empty() || hits.front() == boardSurface;
}

void ZoomWheel::Update() {
  if (!Ready()) return;
  const float notches = engine::Input::mouseScrollDelta();
  const engine::Vec2 pointer = engine::Input::wheelPosition();
  if (notches != 0 && OverBoard(pointer)) Step(notches, pointer);
  // However the slider came back to the whole picture (a drag, say), the
  // picture is centred again.
  if (SliderDrives()) {
    const float value = slider->value();
    if (value <= slider->minValue() && wasValue_ > slider->minValue())
      camera->ZoomAround({0, 0}, mCam->orthographicSize, side->maxMyOrthographicScale);
    wasValue_ = value;
  }
}

// Wider the larger the picture, so its numbers are as few notches away as a
// small picture's: the zoom levels spread over a range that grows with it.
float ZoomWheel::Notch() const {
  const float numbers = std::clamp(side->ZoomOfSize(side->markedCMyOrthographicScale), 0.f, 1.f);
  return std::max(kStep, std::min(numbers + 0.01f, 1.f) / kNotchesToNumbers);
}

void ZoomWheel::Step(float notches, engine::Vec2 screenPoint) {
  if (!Ready() || notches == 0) return;
  const float before = mCam->orthographicSize;
  const engine::Vec2 under = mCam->ScreenToWorldPoint(screenPoint);
  float after;
  if (SliderDrives()) {
    // The slider's value is the board's zoom level.
    const float value = std::clamp(slider->value() + notches * Notch(), slider->minValue(), slider->maxValue());
    after = side->SizeAtZoom(value);
    wasValue_ = value;
    slider->SetValue(value);
  } else {
    after = side->SizeAtZoom(std::clamp(side->ZoomOfSize(before) + notches * Notch(), 0.f, 1.f));
  }
  if (after == before) return;
  // Set now, not when the board reads the slider, so the view never shows
  // a frame with the new place and the old size.
  mCam->orthographicSize = after;
  if (fCam) fCam->orthographicSize = after;
  camera->ZoomAround(under, before, after);
}
