#pragma once
// One pointer pressed, moved and lifted a frame at a time: the mouse, or
// finger 0 where the engine runs as a phone. A fixture mixes it in and gives
// it `Queue(type, position)` and `Frame()`.
#include "platform/core/math.h"
#include "platform/input/input.h"

namespace tests {

template <typename Fixture>
class PointerSteps {
 public:
  static bool Mobile() { return engine::Input::isMobilePlatform(); }

  void Down(engine::Vec2 p) { Step(Mobile() ? Type::TouchDown : Type::MouseDown, p); }
  void Move(engine::Vec2 p) { Step(Mobile() ? Type::TouchMove : Type::MouseMove, p); }
  void Up(engine::Vec2 p) { Step(Mobile() ? Type::TouchUp : Type::MouseUp, p); }
  void MoveInSteps(engine::Vec2 from, engine::Vec2 to, int frames) {
    for (int i = 1; i <= frames; ++i) Move(from + (to - from) * (static_cast<float>(i) / frames));
  }

 private:
  using Type = engine::RawInputEvent::Type;
  void Step(Type type, engine::Vec2 p) {
    auto& fixture = static_cast<Fixture&>(*this);
    fixture.Queue(type, p);
    fixture.Frame();
  }
};

}  // namespace tests
