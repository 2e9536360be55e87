#pragma once
#include <string>

class MainController;

// Opens a picture straight on the board (the command line's --open): a
// built-in picture, or else one whose two images are in the picture cache
// (downloaded or created). A name that is neither, or whose images cannot be
// played, is logged and leaves the start screen showing.
class PictureOpener {
 public:
  static bool Open(const std::string& name, MainController& controller);
};
