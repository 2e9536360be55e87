#pragma once
#include <string>

class MainController;

// Opens a picture that ships with the game straight on the board (the
// command line's --open). A name that is not built in, or whose images
// cannot be played, is logged and leaves the start screen showing.
class BuiltInOpener {
 public:
  static bool Open(const std::string& name, MainController& controller);
};
