#pragma once
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace engine {
class Camera;
class GameObject;
class Slider;
}  // namespace engine
class MainCamera;
class Side;

// The desktop's zoom: the mouse wheel zooms toward the pointer, so what is
// under it stays under it; the slider's − and + and the keyboard step it one
// notch; zooming out to the whole picture centres it. Without touch the
// slider holds the zoom; as a phone (--mobile) the wheel sets the camera's
// size itself, since a mouse has no second finger to pinch with. The wheel
// over the palette or the top bar is theirs, not the board's.
class ZoomWheel : public engine::Component {
 public:
  static constexpr float kStep = 0.1f;  // of the slider's range per notch, at least
  // A large picture's numbers show this many notches in from the whole view.
  static constexpr int kNotchesToNumbers = 4;

  engine::Slider* slider = nullptr;  // null or hidden as a phone
  engine::Camera* mCam = nullptr;
  engine::Camera* fCam = nullptr;
  MainCamera* camera = nullptr;
  Side* side = nullptr;
  engine::GameObject* boardSurface = nullptr;  // the wheel zooms only over it

  // Zooms by `notches` (positive closer) about a window point.
  void Step(float notches, engine::Vec2 screenPoint);
  // The middle of the window, for the keys and the − and + buttons.
  static engine::Vec2 ScreenMiddle();

 protected:
  void Update() override;

 private:
  bool Ready() const;
  // The zoom level one notch moves.
  float Notch() const;
  bool OverBoard(engine::Vec2 screenPoint) const;
  bool SliderDrives() const;
  float wasValue_ = 0;
};
