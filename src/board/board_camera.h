#pragma once

// The board camera's controller as the board and its cells drive it. The
// controller is a board control (MainCamera) set on the board by the scene.
class BoardCamera {
 public:
  virtual ~BoardCamera() = default;

  // A one-finger pan is in progress.
  virtual bool Panning() const = 0;
  // A held cell started painting by dragging: panning stops until the gesture ends.
  virtual void BlockPanning() = 0;
  // No gesture in progress, panning free.
  virtual void ForgetGesture() = 0;
  // Margin factors for the picture: beside, below and above.
  virtual void SetMargins(float beside, float below, float above) = 0;
  // On for an unfinished picture, off for a finished one.
  virtual void SetFollowing(bool on) = 0;
  // Once per installation, after the first accepted tap on a cell.
  virtual void ShowSoundTutorial() = 0;
};
