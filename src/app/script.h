#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input.h"

// One step of a play script. Coordinates are window pixels from the top-left.
struct ScriptStep {
  enum class Kind {
    Wait,
    Frames,
    Tap,
    Down,
    Move,
    Up,
    Drag,
    Pinch,
    Wheel,
    Key,
    Pause,
    Resume,
    Screenshot,
    Pick,
    Quit,
    NetworkOff,
    NetworkOn,
    Press,
    Today,
    Type
  };
  Kind kind = Kind::Frames;
  float x = 0, y = 0, x2 = 0, y2 = 0;
  float seconds = 0;
  float from = 0, to = 0;  // pinch finger distances
  int count = 0;           // frames or wheel steps; today: the day, days since 1970-01-01
  engine::Key key = engine::Key::Back;
  bool quitKey = false;  // key ctrl+q: closes the game as the window's close button does
  std::string path;
  std::string name;  // press: the scene object name of the button; type: the text
  int line = 0;
};

// A play script: one step a line, '#' starts a comment.
struct Script {
  std::vector<ScriptStep> steps;
  static std::optional<Script> Parse(std::string_view text, std::string& error);
};
