#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace engine {

class GameObject;

enum class Ease { Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, OutCubic, OutBack };
float ApplyEase(Ease ease, float t);

// A running tween; keep it to chain settings or to cancel it. A tween ends
// quietly when the object it belongs to is destroyed.
class Tween {
 public:
  struct State;
  Tween() = default;
  explicit Tween(std::shared_ptr<State> state) : state_(std::move(state)) {}

  Tween& SetEase(Ease ease);
  Tween& SetRealTime(bool realTime);  // ignore the time scale
  Tween& OnComplete(std::function<void()> done);
  void Cancel();
  bool running() const;

 private:
  std::shared_ptr<State> state_;
};

class Tweens {
 public:
  // Every tween of the running engine ends at once, at its end value: the
  // device's reduced motion.
  static void SetInstant(bool instant);
  static bool Instant();

  // Calls onStep with values from `from` to `to` over `seconds`, once per frame.
  static Tween Value(GameObject* owner, float from, float to, float seconds, std::function<void(float)> onStep);
  // Moves the object's world position (z included) to `to` over `seconds`.
  static Tween Move(GameObject* object, Vec3 to, float seconds);
  static Tween MoveLocal(GameObject* object, Vec3 to, float seconds);
  static Tween Scale(GameObject* object, Vec3 to, float seconds);
  static void CancelAll(GameObject* owner);
  static bool IsTweening(GameObject* owner);
};

// Steps every tween once per frame, after the routines.
class TweenRunner {
 public:
  Tween Add(GameObject* owner, float seconds, std::function<void(float eased)> apply);
  void Step(float deltaTime, float unscaledDeltaTime);
  void CancelAll(GameObject* owner);
  bool IsTweening(GameObject* owner) const;
  size_t count() const { return tweens_.size(); }
  bool instant = false;  // see Tweens::SetInstant

 private:
  std::vector<std::shared_ptr<Tween::State>> tweens_;
};

}  // namespace engine
