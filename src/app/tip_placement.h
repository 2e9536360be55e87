#pragma once
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine
class Side;
class Tab;

// The board's tips never sit over the cell just painted: a tip shown over
// it moves to its place in the other half of the screen (and back, should
// a later cell be painted under that one).
class TipPlacement : public engine::Component {
 public:
  // A tip's two places: anchored to the top or the bottom edge, at a
  // distance from it (canvas units, pivot on the same edge).
  struct Place {
    bool top = true;
    float fromEdge = 0;
  };
  struct Slot {
    engine::RectTransform* tip = nullptr;
    Place home, away;
    bool isAway = false;
  };

  Side* side = nullptr;
  engine::Camera* mCam = nullptr;
  std::vector<Slot> slots;

  void Add(engine::RectTransform* tip, Place home, Place away);

 protected:
  void LateUpdate() override;

 private:
  static void Put(engine::RectTransform& tip, Place place);
};
