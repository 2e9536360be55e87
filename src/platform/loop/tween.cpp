/*
 * Animates values over time. The Tweens helpers wrap a setter in a closure and hand it to the
 * engine's TweenRunner, whose Step, called once per frame, feeds it eased progress until the
 * duration is used up. The returned Tween shares its State with the runner, so ease, clock or
 * callback can be set after the tween was added. Cancelling only sets a flag; Step removes ended
 * tweens after its loop.
 */
#include "platform/loop/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/loop/engine.h"
#include "platform/scene/game_object.h"

namespace engine {

struct Tween::State {
  GameObject* owner = nullptr;
  std::weak_ptr<void> ownerLife;
  float duration = 0;
  float elapsed = 0;
  Ease ease = Ease::OutSine;
  bool realTime = false;
  bool cancelled = false;
  bool finished = false;
  std::function<void(float)> apply;
  std::function<void()> onComplete;
  // A tween without an owner is never gone; it ends by finishing or being cancelled.
  bool ownerGone() const { return owner && ownerLife.expired(); }
};

float ApplyEase(Ease ease, float t) {
  t = std::clamp(t, 0.f, 1.f);
  const float pi = mathf::kPi;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * pi / 2);
    case Ease::OutSine:
      return std::sin(t * pi / 2);
    case Ease::InOutSine:
      return -(std::cos(pi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      // The two halves meet at 0.5 when t is 0.5.
      return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3.f);
    case Ease::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1;
      // Overshoots before settling at 1: t = 0.5 gives about 1.09, so setters must accept progress
      // above 1.
      return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
    }
  }
  return t;
}

Tween& Tween::SetEase(Ease ease) {
  // An empty handle ignores the setters and Cancel.
  if (state_) state_->ease = ease;
  return *this;
}
Tween& Tween::SetRealTime(bool realTime) {
  if (state_) state_->realTime = realTime;
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> done) {
  if (state_) state_->onComplete = std::move(done);
  return *this;
}
void Tween::Cancel() {
  // Leaves the value where it is and keeps onComplete from being called by a later Step.
  if (state_) state_->cancelled = true;
}
bool Tween::running() const { return state_ && !state_->cancelled && !state_->finished && !state_->ownerGone(); }

Tween TweenRunner::Add(GameObject* owner, float seconds, std::function<void(float)> apply) {
  auto state = std::make_shared<Tween::State>();
  state->owner = owner;
  if (owner) state->ownerLife = owner->LifeToken();
  // Zero duration does not apply the value here; the tween jumps to its end and completes in the
  // next Step that reaches it. Changing `instant` later does not affect tweens already added.
  state->duration = instant ? 0.f : std::max(0.f, seconds);
  state->apply = std::move(apply);
  tweens_.push_back(state);
  return Tween(state);
}

void TweenRunner::Step(float deltaTime, float unscaledDeltaTime) {
  const size_t count = tweens_.size();  // tweens added by a callback start next frame
  for (size_t i = 0; i < count; ++i) {
    // A copy, not a reference: a callback that adds a tween may reallocate the list.
    auto state = tweens_[i];
    if (state->cancelled || state->finished || state->ownerGone()) continue;
    state->elapsed += state->realTime ? unscaledDeltaTime : deltaTime;
    // Zero duration counts as complete, which also avoids dividing by zero.
    const float t = state->duration <= 0 ? 1.f : std::min(1.f, state->elapsed / state->duration);
    state->apply(ApplyEase(state->ease, t));
    // The setter just called may have cancelled this tween or destroyed its owner, so both are
    // checked again before onComplete.
    if (t >= 1 && !state->cancelled) {
      // Set before the callback, which then sees this tween as no longer running.
      state->finished = true;
      if (state->onComplete && !state->ownerGone()) state->onComplete();
    }
  }
  std::erase_if(tweens_, [](const auto& s) { return s->cancelled || s->finished || s->ownerGone(); });
}

// Only flags the tweens, so a callback may call it while Step is walking the list. A null owner
// matches the tweens added without one.
void TweenRunner::CancelAll(GameObject* owner) {
  for (auto& s : tweens_) {
    if (s->owner == owner) s->cancelled = true;
  }
}

bool TweenRunner::IsTweening(GameObject* owner) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [owner](const auto& s) {
    return s->owner == owner && !s->cancelled && !s->finished && !s->ownerGone();
  });
}

Tween Tweens::Value(GameObject* owner, float from, float to, float seconds, std::function<void(float)> onStep) {
  return Engine::Get().tweens().Add(
      owner, seconds, [from, to, onStep = std::move(onStep)](float e) { onStep(mathf::Lerp(from, to, e)); });
}

// The start is read now, not at the first step. An earlier Move on the same object is not
// cancelled; while both run, the one added later writes last. The raw pointer is used only after
// Step has checked that the owner lives.
Tween Tweens::Move(GameObject* object, Vec3 to, float seconds) {
  const Vec3 from = object->transform().position();
  return Engine::Get().tweens().Add(
      object, seconds, [object, from, to](float e) { object->transform().SetPosition(from + (to - from) * e); });
}

Tween Tweens::MoveLocal(GameObject* object, Vec3 to, float seconds) {
  const Vec3 from = object->transform().localPosition;
  return Engine::Get().tweens().Add(
      object, seconds, [object, from, to](float e) { object->transform().localPosition = from + (to - from) * e; });
}

Tween Tweens::Scale(GameObject* object, Vec3 to, float seconds) {
  const Vec3 from = object->transform().localScale;
  return Engine::Get().tweens().Add(
      object, seconds, [object, from, to](float e) { object->transform().localScale = from + (to - from) * e; });
}

void Tweens::SetInstant(bool instant) { Engine::Get().tweens().instant = instant; }
bool Tweens::Instant() { return Engine::Get().tweens().instant; }

void Tweens::CancelAll(GameObject* owner) { Engine::Get().tweens().CancelAll(owner); }
bool Tweens::IsTweening(GameObject* owner) { return Engine::Get().tweens().IsTweening(owner); }

}  // namespace engine
