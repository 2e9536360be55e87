#pragma once
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"

class Side;
class Tab;

// Takes the world pointer's press, hover and release for the board's cells,
// which are records rather than scene objects: the board's grid collider
// answers with the board's own object for every live cell, and this hands
// each event on to the cell under the pointer, or for a release to the cell
// the press began on.
class TabInput : public engine::Component {
 public:
  Side* side = nullptr;

  // The board was torn down: a press in progress ends with it.
  void Forget() {
    pressed_ = nullptr;
    lastHeldPoint_.reset();
    held_.clear();
  }

  // A held press to watch until the pointer lets go (see Tab).
  void HoldStarted(Tab* tab) { held_.push_back(tab); }
  // A press on a cell is held in the gesture going on.
  bool Holding() const;
  // Ends the holds once the pointer lets go; the board calls it each frame.
  void ReleaseHolds();

  void OnMouseDown() override;
  void OnMouseOver() override;
  void OnMouseUp() override;
  void LateUpdate() override;

 private:
  // The live cell under the pointer, seen through the cameras from the front one back.
  Tab* TabUnderPointer() const;
  // The world point under a single held pointer, if any.
  std::optional<engine::Vec2> HeldPointerOnBoard() const;

  Tab* pressed_ = nullptr;
  // Where the held pointer was last frame.
  std::optional<engine::Vec2> lastHeldPoint_;
  std::vector<Tab*> held_;
};
