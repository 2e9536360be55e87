#pragma once
#include "board/board_camera.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine
class Side;

// Pans the board camera with one finger and zooms it with two, keeping the
// view inside the board, and runs the zoom, painting and sound tips. The
// board switches it on for an unfinished picture and off for a finished one.
class MainCamera : public engine::Component, public BoardCamera {
 public:
  static inline MainCamera* inst = nullptr;

  engine::Camera* mCam = nullptr;  // the board camera; its size is the zoom
  engine::Camera* fCam = nullptr;  // kept at mCam's size by every pinch step
  Side* side = nullptr;            // bounds and size limits

  // Margin factors the board sets per picture: beside, below and above.
  float k0 = 0;
  float k1 = 0;
  float k2 = 0;

  bool isDrag = false;         // a one-finger pan is in progress
  bool isDragDisable = false;  // panning is blocked (hold-to-paint, completion)

  float cameraW = 0;      // half the visible width, world units
  engine::Vec3 startPos;  // world point under the pointer at the press
  float targetPosX = 0;
  float targetPosY = 0;
  float startSize = 0;  // mCam's size when the controller became active

  engine::GameObject* completePanel = nullptr;  // while shown the camera holds still
  engine::GameObject* zoomTutorial = nullptr;
  engine::GameObject* tutorialCanvas = nullptr;  // the painting tip, a group of children
  engine::GameObject* soundTutorial = nullptr;

  // Forwarded by the board's event surface.
  void OnBeginDrag();
  void OnDrag();
  void OnEndDrag();

  // Once per installation, after the first accepted tap on a cell.
  void ShowSoundTutorial() override;

  // A zoom about a world point (the one under the mouse wheel): the camera
  // moves so that the point keeps its place on screen while the size goes
  // from `before` to `after`. Like a pinch, it leaves clamping to the next
  // pan. Zooming out to the whole picture centres it again.
  void ZoomAround(engine::Vec2 world, float before, float after);
  // Pans by a share of the visible height (arrow keys), held in the bounds.
  void PanBy(engine::Vec2 shareOfView);

  // The board's view of the controller.
  bool Panning() const override { return isDrag; }
  void BlockPanning() override { isDragDisable = true; }
  void ForgetGesture() override {
    isDrag = false;
    isDragDisable = false;
  }
  void SetMargins(float beside, float below, float above) override {
    k0 = beside;
    k1 = below;
    k2 = above;
  }
  void SetFollowing(bool on) override { SetEnabled(on); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;
  void FixedUpdate() override;

 private:
  void Pan();
  void Glide();
  void FollowPaintingTip();
  // True when the step changed the size.
  bool Pinch();
  bool ZoomedBySlider() const;
  void EndZoomTipWhenClose();
  void SetTargetsClamped(float x, float y);
};
