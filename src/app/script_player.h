#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/script.h"
#include "platform/input/input.h"

// Plays a script into the engine's input, one frame at a time: BeforeFrame
// queues what the player's fingers or mouse do in the coming frame,
// AfterFrame takes the screenshots that frame drew.
class ScriptPlayer {
 public:
  struct Hooks {
    std::function<void()> requestRender;
    std::function<void(const std::string&)> screenshot;
    std::function<void(const std::string&)> pick;
    std::function<void(bool reachable)> network;
    std::function<void()> quit;
    // Centres, in the engine's window pixels (from the bottom-left), of the
    // active, pressable buttons whose object has the name.
    std::function<std::vector<engine::Vec2>(const std::string& name)> buttonCentres;
  };

  // With fingers, taps and drags are touches; otherwise they are the mouse.
  ScriptPlayer(Script script, Hooks hooks, bool fingers);

  void BeforeFrame(engine::InputState& input, double now, int screenHeight);
  void AfterFrame();
  bool finished() const { return index_ >= script_.steps.size(); }
  // Why the script stopped early ("script line N: ..."); empty while it holds.
  const std::string& error() const { return error_; }

 private:
  // Runs the current step's part for this frame; true when the step is over
  // and the next may start in this same frame.
  bool Advance(const ScriptStep& step, engine::InputState& input, double now);
  void Pointer(engine::InputState& input, engine::RawInputEvent::Type mouse, engine::RawInputEvent::Type touch, float x,
               float y);
  void Finger(engine::InputState& input, engine::RawInputEvent::Type type, int id, float x, float y);
  void Next();
  // Stops the script at the current step with the reason.
  void Fail(const ScriptStep& step, const std::string& why);
  // The one button a press step means; a failed script when none or several.
  bool PressPoint(const ScriptStep& step, float& x, float& y);

  Script script_;
  Hooks hooks_;
  bool fingers_;
  size_t index_ = 0;
  int stepFrame_ = 0;  // frames the current step has run
  double stepStart_ = 0;
  std::string pendingScreenshot_;  // drawn by the coming frame
  int screenHeight_ = 0;
  float lastX_ = 0, lastY_ = 0;
  std::string error_;
};
