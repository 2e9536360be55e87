#pragma once
#include <string>

class MainController;

// Opens a picture straight on the board (the command line's --open): a
// built-in picture, or else one whose two images are in the picture cache
// (downloaded or created). A name that is neither, or whose images cannot be
// played, is logged and leaves the start screen showing. A challenge opens
// through its library tile once the library is placed (on the next frame),
// exactly as a tap on the tile opens it: the start panel first.
class PictureOpener {
 public:
  static bool Open(const std::string& name, MainController& controller);
};
