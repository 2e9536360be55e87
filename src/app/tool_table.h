#pragma once
#include <span>
#include <string_view>

#include "controls/tool_parts.h"
#include "platform/input/input.h"
#include "services/sound.h"

class MainController;

// The board's tools as the board screen offers them, in the order the tool
// row shows them left to right, ending at the screen's right edge. Each row
// is where a tool is registered: its button and the object name scripts
// press, its icon, its desktop key and the line the keys panel gives it, its
// countdown and notice, the sound its stamp plays. The tool row, the keys,
// the keys panel and the sound player read it; what a tool does lives with
// its behaviour (ToolButtons and the board's stamps, or a component of its
// own).
class ToolTable {
 public:
  struct Tool {
    std::string_view button;  // the button's object name
    engine::Key key;          // presses the button while it can be pressed
    // Its line in the keys panel; a tool whose key shares the line of the
    // tool before it leaves both empty.
    std::string_view keys;
    std::string_view action;
    // A tool the controller runs: its press, its kit icon and its parts.
    // Without a press the tool is a component of its own that builds its
    // button (the hint), and only its place, key and line come from here.
    void (MainController::*press)() = nullptr;
    std::string_view icon;
    engine::Button* ToolParts::*buttonField = nullptr;
    std::string_view countdown;  // the countdown's object name, also its field
    engine::Text* ToolParts::*countdownField = nullptr;
    std::string_view notice;  // the notice shown while the tool is on, and its text
    std::string_view noticeText;
    engine::GameObject* ToolParts::*noticeField = nullptr;
    // The clip its stamp plays, loaded into the sound player at `sound`.
    Sound::Others sound = Sound::Others::Win;
    std::string_view soundFile;
  };

  static std::span<const Tool> Tools();
  // The tool whose button has this object name; the first tool when none has.
  static const Tool& Named(std::string_view button);
  // Places from the right edge: the last tool is 0.
  static int PlaceFromRight(const Tool& tool);
};
