#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {

// Screen positions are in window pixels with the origin at the bottom-left,
// y growing upwards, like the world and the canvas.

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

// Keys the game listens to: the device's back key, and the desktop's
// shortcuts (Escape or Backspace, zoom, panning, palette numbers, help).
enum class Key {
  Back,
  B,
  N,
  H,
  Escape,
  ZoomIn,
  ZoomOut,
  Left,
  Right,
  Up,
  Down,
  Number1,  // Number1 + k is the digit k + 1, up to Number9
  Number2,
  Number3,
  Number4,
  Number5,
  Number6,
  Number7,
  Number8,
  Number9,
  PreviousNumber,
  NextNumber,
  Help,
  Find,   // / or Ctrl+F: to the search field
  Erase,  // Backspace while a text field takes the typing
};

struct RawInputEvent {
  enum class Type { MouseDown, MouseUp, MouseMove, Wheel, TouchDown, TouchMove, TouchUp, KeyDown, Text, Focus, Quit };
  Type type = Type::MouseMove;
  int id = 0;  // mouse button or finger id
  Vec2 position;
  float amount = 0;  // wheel steps, positive away from the player
  bool focused = true;
  Key key = Key::Back;
  std::string text;  // Text: what was typed, UTF-8
};

// The input of the current frame. Raw events are queued by the window or a
// script and applied at the start of a frame; a press and its release never
// land in the same frame, so every tap is seen as down, then up.
class InputState {
 public:
  void Queue(const RawInputEvent& event) { queue_.push_back(event); }
  void BeginFrame();

  // On a touch device the first finger also drives the primary mouse button.
  bool touchSimulatesMouse = false;

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& touch(int index) const { return touches_[index]; }
  const std::vector<Touch>& touches() const { return touches_; }

  bool mouseButton(int button) const { return button >= 0 && button < 3 && held_[button]; }
  bool mouseButtonDown(int button) const { return button >= 0 && button < 3 && down_[button]; }
  bool mouseButtonUp(int button) const { return button >= 0 && button < 3 && up_[button]; }
  Vec2 mousePosition() const { return mousePosition_; }
  bool mousePresent() const { return mousePresent_; }
  float wheel() const { return wheel_; }
  // Where the pointer was when the wheel last turned: as a phone the mouse
  // only moves the pointer while pressed, but the wheel still points.
  Vec2 wheelPosition() const { return wheelPosition_; }
  bool keyDown(Key key) const { return (keysDown_ >> static_cast<unsigned>(key)) & 1u; }
  // What was typed this frame (UTF-8), while a text field asked for typing.
  const std::string& text() const { return text_; }
  // A text field takes the typing: the window turns its text events on and
  // Backspace erases instead of going back.
  bool textInput = false;
  bool anyKeyDown() const { return keysDown_ != 0; }

  // Focus changes and a quit request seen this frame, for the engine.
  const std::vector<bool>& focusChanges() const { return focusChanges_; }
  bool quitRequested() const { return quit_; }

 private:
  bool Apply(const RawInputEvent& event);
  void PressMouse(int button, Vec2 position);
  void ReleaseMouse(int button, Vec2 position);

  std::deque<RawInputEvent> queue_;
  std::vector<Touch> touches_;
  std::vector<int> touchTransitions_;  // fingers that went down or up this frame
  std::optional<int> primaryFinger_;
  bool held_[3] = {}, down_[3] = {}, up_[3] = {};
  Vec2 mousePosition_;
  bool mousePresent_ = false;
  float wheel_ = 0;
  Vec2 wheelPosition_;
  unsigned keysDown_ = 0;  // a bit per Key pressed this frame
  std::string text_;
  bool quit_ = false;
  std::vector<bool> focusChanges_;
};

// The game's view of the input of the running engine.
class Input {
 public:
  static int touchCount();
  static Touch GetTouch(int index);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vec2 mousePosition();
  static float mouseScrollDelta();
  static Vec2 wheelPosition();
  static bool GetKeyDown(Key key);
  // Typing, for a text field: asked for with StartTextInput (which shows a
  // phone's keyboard), read each frame with inputString.
  static const std::string& inputString();
  static void StartTextInput();
  static void StopTextInput();
  static bool textInputActive();
  static bool anyKeyDown();  // some key went down this frame
  // True when the game runs as on a phone or tablet: the pointer is a finger.
  static bool isMobilePlatform();
};

}  // namespace engine
