/*
 * Plays the steps of a parsed script as raw input events and hook calls. Before each frame,
 * BeforeFrame runs Advance on the current step; a step that is over lets the next one begin in the
 * same frame, and one that is not holds the script until the next frame. Gestures are spread over
 * frames by the count of frames the step has run and the time since it began. A failure or a quit
 * moves the index past the last step, which is what finished() tests. A screenshot's path waits
 * for AfterFrame.
 */
#include "app/script_player.h"

#include <algorithm>

#include "platform/core/local_date.h"

using engine::InputState;
using engine::RawInputEvent;
using Kind = ScriptStep::Kind;
using Type = RawInputEvent::Type;

ScriptPlayer::ScriptPlayer(Script script, Hooks hooks, bool fingers)
    : script_(std::move(script)), hooks_(std::move(hooks)), fingers_(fingers) {}

void ScriptPlayer::Next() {
  ++index_;
  // Zero also tells BeforeFrame to take a new start time for the next step.
  stepFrame_ = 0;
}

void ScriptPlayer::Fail(const ScriptStep& step, const std::string& why) {
  error_ = "script line " + std::to_string(step.line) + ": " + why;
  index_ = script_.steps.size();  // nothing after a failed step runs
}

bool ScriptPlayer::PressPoint(const ScriptStep& step, float& x, float& y) {
  // A hook that is not set counts as finding no button, so the press fails instead of being
  // skipped.
  const auto centres = hooks_.buttonCentres ? hooks_.buttonCentres(step.name) : std::vector<engine::Vec2>{};
  if (centres.empty()) {
    Fail(step, "no active, pressable button named '" + step.name + "'");
    return false;
  }
  if (centres.size() > 1) {
    Fail(step, std::to_string(centres.size()) + " active, pressable buttons are named '" + step.name + "'");
    return false;
  }
  x = centres.front().x;
  // The centre counts from the bottom and Pointer expects script coordinates: in a window 800
  // high, 100 becomes 700, and Finger turns it back into 100.
  y = static_cast<float>(screenHeight_) - centres.front().y;
  return true;
}

// Script coordinates count from the top-left; the engine's from the bottom-left.
void ScriptPlayer::Finger(InputState& input, Type type, int id, float x, float y) {
  input.Queue(RawInputEvent{.type = type, .id = id, .position = {x, static_cast<float>(screenHeight_) - y}});
}

void ScriptPlayer::Pointer(InputState& input, Type mouse, Type touch, float x, float y) {
  // Remembered for steps that give no position of their own: an up, and the release of a press.
  lastX_ = x, lastY_ = y;
  Finger(input, fingers_ ? touch : mouse, 0, x, y);
}

void ScriptPlayer::BeforeFrame(InputState& input, double now, int screenHeight) {
  screenHeight_ = screenHeight;
  while (!finished()) {
    const ScriptStep& step = script_.steps[index_];
    if (stepFrame_ == 0) stepStart_ = now;
    const bool over = Advance(step, input, now);
    if (!over) {
      ++stepFrame_;
      return;
    }
    Next();
  }
}

bool ScriptPlayer::Advance(const ScriptStep& step, InputState& input, double now) {
  const double elapsed = now - stepStart_;
  switch (step.kind) {
    case Kind::Wait:
      // The small allowance keeps rounding in the clock from costing the wait one more frame.
      return elapsed >= step.seconds - 1e-9;
    case Kind::Frames:
      // "frames 3" holds for three frames and is over on the fourth call, whose frame goes to the
      // next step; "frames 0" takes none.
      return stepFrame_ >= step.count;
    case Kind::Tap:
      if (stepFrame_ == 0)
        Pointer(input, Type::MouseDown, Type::TouchDown, step.x, step.y);
      else if (stepFrame_ == 1)
        Pointer(input, Type::MouseUp, Type::TouchUp, step.x, step.y);
      // Press and release go into separate frames, and the step ends on the third call, so the
      // next step's input does not share the release's frame.
      return stepFrame_ >= 2;
    case Kind::Press: {
      // A tap at the button's centre, found when the step starts.
      if (stepFrame_ == 0) {
        float x = 0, y = 0;
        // Fail has already moved the index to the end; false makes BeforeFrame return without
        // calling Next.
        if (!PressPoint(step, x, y)) return false;
        Pointer(input, Type::MouseDown, Type::TouchDown, x, y);
      } else if (stepFrame_ == 1) {
        Pointer(input, Type::MouseUp, Type::TouchUp, lastX_, lastY_);
      }
      return stepFrame_ >= 2;
    }
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
      // The event went out in the step's first frame. Ending only now keeps the next step's input
      // out of that frame.
      if (stepFrame_ == 1) return true;
      if (step.kind == Kind::Down) Pointer(input, Type::MouseDown, Type::TouchDown, step.x, step.y);
      if (step.kind == Kind::Move) Pointer(input, Type::MouseMove, Type::TouchMove, step.x, step.y);
      if (step.kind == Kind::Up) Pointer(input, Type::MouseUp, Type::TouchUp, lastX_, lastY_);
      return false;
    case Kind::Drag: {
      if (stepFrame_ == 0) {
        Pointer(input, Type::MouseDown, Type::TouchDown, step.x, step.y);
        return false;
      }
      // A duration of zero gives 1 and avoids the division. Over 2 seconds from x 100 to 300, half
      // a second gives 0.25 and x 150.
      const float t = step.seconds <= 0 ? 1.f : std::min(1.f, static_cast<float>(elapsed / step.seconds));
      // The release needs the last queued position to be the end point, so the move there and the
      // release fall in different frames.
      if (lastX_ == step.x2 && lastY_ == step.y2 && t >= 1) {
        Pointer(input, Type::MouseUp, Type::TouchUp, step.x2, step.y2);
        return true;
      }
      Pointer(input, Type::MouseMove, Type::TouchMove, step.x + (step.x2 - step.x) * t,
              step.y + (step.y2 - step.y) * t);
      return false;
    }
    case Kind::Pinch: {
      const float t = step.seconds <= 0 ? 1.f : std::min(1.f, static_cast<float>(elapsed / step.seconds));
      // Each finger stands half the distance from the centre: from 100 to 300 at half time is 200,
      // so x - 100 and x + 100. The first frame uses the starting distance even when the duration
      // is zero.
      const float half = (step.from + (step.to - step.from) * (stepFrame_ == 0 ? 0.f : t)) / 2;
      if (stepFrame_ == 0) {
        Finger(input, Type::TouchDown, 1, step.x - half, step.y);
        Finger(input, Type::TouchDown, 2, step.x + half, step.y);
        return false;
      }
      // Waiting past frame 1 gives the fingers at least one move before they lift, even with a
      // duration of zero.
      if (stepFrame_ > 1 && t >= 1) {
        Finger(input, Type::TouchUp, 1, step.x - half, step.y);
        Finger(input, Type::TouchUp, 2, step.x + half, step.y);
        return true;
      }
      Finger(input, Type::TouchMove, 1, step.x - half, step.y);
      Finger(input, Type::TouchMove, 2, step.x + half, step.y);
      return false;
    }
    case Kind::Wheel:
      if (stepFrame_ == 1) return true;
      Finger(input, Type::MouseMove, 0, step.x, step.y);
      input.Queue(RawInputEvent{.type = Type::Wheel,
                                .position = {step.x, static_cast<float>(screenHeight_) - step.y},
                                .amount = static_cast<float>(step.count)});
      return false;
    case Kind::Key:
      if (stepFrame_ == 1) return true;
      if (step.quitKey)
        input.Queue(RawInputEvent{.type = Type::Quit});
      else
        input.Queue(RawInputEvent{.type = Type::KeyDown, .key = step.key});
      return false;
    case Kind::Pause:
    case Kind::Resume:
      if (stepFrame_ == 1) return true;
      input.Queue(RawInputEvent{.type = Type::Focus, .focused = step.kind == Kind::Resume});
      return false;
    case Kind::Screenshot:
      if (stepFrame_ == 1) return true;
      // The frame is not drawn yet, so only the path is kept; returning false holds later steps
      // back until AfterFrame has handed it over.
      pendingScreenshot_ = step.path;
      if (hooks_.requestRender) hooks_.requestRender();
      return false;
    case Kind::Pick:
      if (hooks_.pick) hooks_.pick(step.path);
      return true;
    case Kind::NetworkOff:
    case Kind::NetworkOn:
      if (hooks_.network) hooks_.network(step.kind == Kind::NetworkOn);
      return true;
    case Kind::Type:
      if (!input.textInput) {
        Fail(step, "type: no text field has the focus");
        return false;
      }
      input.Queue(RawInputEvent{.type = Type::Text, .text = step.name});
      return true;
    case Kind::Today:
      engine::LocalDate::SetOverride(step.count);
      return true;
    case Kind::Quit:
      if (hooks_.quit) hooks_.quit();
      // Returning false along with this ends BeforeFrame's loop at once.
      index_ = script_.steps.size();  // nothing after a quit runs
      return false;
  }
  return true;
}

void ScriptPlayer::AfterFrame() {
  if (pendingScreenshot_.empty()) return;
  if (hooks_.screenshot) hooks_.screenshot(pendingScreenshot_);
  pendingScreenshot_.clear();
}
