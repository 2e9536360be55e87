#pragma once
#include "platform/core/math.h"
#include "platform/scene/component.h"

class MainCamera;
class Side;

// A window resized or turned with a picture open gets the board screen an
// opening at that size would give: the palette laid out for the new width
// (on the page that holds the colour it showed: the selected one, or the
// first of the page in view), the whole view refitted, the zoom at the
// same place between the whole view and the closest, and the view kept on
// the same middle within the picture's bounds (the whole view centred, as
// it opens).
class BoardReflow : public engine::Component {
 public:
  Side* side = nullptr;
  MainCamera* camera = nullptr;

 protected:
  // Each showing of the board starts from the size it opened at.
  void OnEnable() override { laidOutFor_ = {-1, -1}; }
  void LateUpdate() override;

 private:
  engine::Vec2 laidOutFor_{-1, -1};  // the board canvas's size, canvas units
};
