/*
 * Turns a queue of raw events into the state of one frame. BeginFrame clears what lasts a single
 * frame, then applies events from the front until Apply refuses one; that event and those behind
 * it wait, so their order is kept. Touches can drive mouse button 0 through the same press and
 * release helpers as the mouse. The static Input functions read the result from the running
 * engine.
 */
#include "platform/input/input.h"

#include <algorithm>

#include "platform/loop/engine.h"

namespace engine {

// Held buttons, the pointer position and touches still down carry over from frame to frame.
void InputState::BeginFrame() {
  for (int b = 0; b < 3; ++b) down_[b] = up_[b] = false;
  wheel_ = 0;
  keysDown_ = 0;
  text_.clear();
  quit_ = false;
  focusChanges_.clear();
  touchTransitions_.clear();
  // Touches that ended last frame are gone; the rest start as stationary.
  std::erase_if(touches_,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  // This must come before the queue is applied, or it would wipe the phases and movement of the
  // new frame.
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  while (!queue_.empty() && Apply(queue_.front())) queue_.pop_front();
}

void InputState::PressMouse(int button, Vec2 position) {
  mousePosition_ = position;
  if (button < 0 || button >= 3) return;
  held_[button] = true;
  down_[button] = true;
}

void InputState::ReleaseMouse(int button, Vec2 position) {
  mousePosition_ = position;
  if (button < 0 || button >= 3) return;
  held_[button] = false;
  up_[button] = true;
}

// Returns false when the event must wait for the next frame.
bool InputState::Apply(const RawInputEvent& e) {
  using T = RawInputEvent::Type;
  auto findTouch = [&](int id) {
    return std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; });
  };
  auto transitioned = [&](int id) {
    return std::find(touchTransitions_.begin(), touchTransitions_.end(), id) != touchTransitions_.end();
  };
  switch (e.type) {
    case T::MouseDown:
    case T::MouseUp: {
      // One change per button and frame: a double click queued at once takes four frames. The
      // range check also guards the array index.
      if (e.id >= 0 && e.id < 3 && (down_[e.id] || up_[e.id])) return false;
      mousePresent_ = true;
      if (e.type == T::MouseDown)
        PressMouse(e.id, e.position);
      else
        ReleaseMouse(e.id, e.position);
      return true;
    }
    case T::MouseMove:
      mousePresent_ = true;
      mousePosition_ = e.position;
      return true;
    case T::Wheel:
      wheel_ += e.amount;
      wheelPosition_ = e.position;
      return true;
    case T::TouchDown: {
      // A finger that would become primary also waits if button 0 has already changed, as when the
      // previous primary finger lifted in this frame.
      if (transitioned(e.id) || (touchSimulatesMouse && !primaryFinger_ && (down_[0] || up_[0]))) return false;
      if (findTouch(e.id) != touches_.end()) return true;  // already down
      touches_.push_back({e.id, e.position, {}, TouchPhase::Began});
      touchTransitions_.push_back(e.id);
      if (touchSimulatesMouse && !primaryFinger_) {
        primaryFinger_ = e.id;
        mousePresent_ = true;
        PressMouse(0, e.position);
      }
      return true;
    }
    case T::TouchMove: {
      auto it = findTouch(e.id);
      if (it == touches_.end() || it->phase == TouchPhase::Ended) return true;
      // Several moves in a frame add up: from 10 to 13 to 18 gives 3 + 5 = 8.
      it->deltaPosition += e.position - it->position;
      it->position = e.position;
      // A finger that lands and moves in one frame still reports Began, so its start isn't missed.
      if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
      if (primaryFinger_ == e.id) mousePosition_ = e.position;
      return true;
    }
    case T::TouchUp: {
      auto it = findTouch(e.id);
      if (it == touches_.end()) return true;
      // The release waits a frame if this finger landed in the current one, or if button 0 went
      // down in it.
      if (transitioned(e.id) || (primaryFinger_ == e.id && down_[0])) return false;
      it->deltaPosition += e.position - it->position;
      it->position = e.position;
      it->phase = TouchPhase::Ended;
      // Makes a new landing with the same id wait until BeginFrame has erased the ended touch,
      // which findTouch would otherwise take as already down.
      touchTransitions_.push_back(e.id);
      if (primaryFinger_ == e.id) {
        primaryFinger_.reset();
        ReleaseMouse(0, e.position);
      }
      return true;
    }
    case T::KeyDown:
      // The key's enum value is its bit number, so H, value 3, sets 8. Repeats within a frame
      // merge into one.
      keysDown_ |= 1u << static_cast<unsigned>(e.key);
      return true;
    case T::Text:
      if (textInput) text_ += e.text;
      return true;
    case T::Focus:
      focusChanges_.push_back(e.focused);
      return true;
    case T::Quit:
      quit_ = true;
      return true;
  }
  return true;
}

namespace {
InputState& State() { return Engine::Get().input(); }
}  // namespace

int Input::touchCount() { return State().touchCount(); }
Touch Input::GetTouch(int index) {
  // An index out of range gives a default Touch, whose phase is Began, so callers should check
  // touchCount first.
  const auto& touches = State().touches();
  return index >= 0 && index < static_cast<int>(touches.size()) ? touches[index] : Touch{};
}
bool Input::GetMouseButton(int button) { return State().mouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return State().mouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return State().mouseButtonUp(button); }
Vec2 Input::mousePosition() { return State().mousePosition(); }
float Input::mouseScrollDelta() { return State().wheel(); }
Vec2 Input::wheelPosition() { return State().wheelPosition(); }
bool Input::GetKeyDown(Key key) { return State().keyDown(key); }
// The reference is to text that the next BeginFrame clears; copy it to keep it longer.
const std::string& Input::inputString() { return State().text(); }
void Input::StartTextInput() { State().textInput = true; }
void Input::StopTextInput() { State().textInput = false; }
bool Input::textInputActive() { return State().textInput; }
bool Input::anyKeyDown() { return State().anyKeyDown(); }
bool Input::isMobilePlatform() { return Engine::Get().options().mobile; }

}  // namespace engine
