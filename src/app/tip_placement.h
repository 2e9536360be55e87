#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine
class Side;
class Tab;

// The board's tips sit where they hide the least of the picture: each tip
// has a few places (under the top bar, over the tools, or down the left
// side where a wide window leaves room beside the picture), and takes the
// one that covers the fewest of the picture's cells on screen (a picture's
// empty corners hide nothing), never the one over the cell just painted.
// The choice follows the view and the window.
class TipPlacement : public engine::Component {
 public:
  // A place: anchored to the top or the bottom edge across the middle, or
  // to the top-left corner down the left side, at a distance from that
  // edge (canvas units, pivot on the same edge) and with its own size.
  struct Place {
    enum class Edge { Top, Bottom, Left };
    Edge edge = Edge::Top;
    float fromEdge = 0;
    engine::Vec2 size;
  };
  struct Slot {
    engine::RectTransform* tip = nullptr;
    std::vector<Place> places;
    size_t at = 0;
  };

  Side* side = nullptr;
  engine::Camera* mCam = nullptr;
  std::vector<Slot> slots;

  void Add(engine::RectTransform* tip, std::vector<Place> places);

 protected:
  void OnEnable() override { placedFor_ = {}; }
  void LateUpdate() override;

 private:
  static void Put(engine::RectTransform& tip, const Place& place);
  // The picture's rectangle on screen (window pixels); empty with no board.
  engine::Rect PictureOnScreen() const;
  // How much of the picture a tip at `there` hides, in square window pixels.
  float Hidden(const engine::Rect& there, const engine::Rect& picture) const;

  // What the places were last weighed for, so a board at rest weighs nothing.
  struct Weighed {
    engine::Rect picture;
    engine::Vec2 cell;
    uint32_t shown = 0;  // a bit per slot whose tip shows
    size_t cells = 0;
    bool operator==(const Weighed&) const = default;
  };
  Weighed placedFor_;
};
