#pragma once
#include "platform/scene/component.h"

namespace engine {
class GameObject;
}  // namespace engine
class BottomButtons;
class MainCamera;
class ZoomWheel;

// The board's keys on a desktop: + and − zoom one notch about the middle of
// the view, the arrows pan (a tenth of the view a press, repeating while
// held), 1 to 9 pick that palette number and [ and ] the previous and next
// one still open, turning the palette to its page. A number already done
// is skipped, as its button can no longer be pressed. Sits on the board
// screen, so the keys do nothing elsewhere.
class BoardKeys : public engine::Component {
 public:
  static constexpr float kPanShare = 0.1f;

  ZoomWheel* zoom = nullptr;
  MainCamera* camera = nullptr;
  BottomButtons* palette = nullptr;
  engine::GameObject* dialogsUnder = nullptr;  // the keys wait while a dialog under it is up

  // Presses palette number `number` (from 1) when it is open; false otherwise.
  bool Pick(int number);
  // The open number `direction` (−1 or +1) away from `from`, going round; 0 when none.
  int NextOpen(int from, int direction) const;

 protected:
  void Update() override;
};
