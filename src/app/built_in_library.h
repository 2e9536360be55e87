#pragma once

class MainController;

// Reads the manifest of the pictures that ship with the game into the
// controller's built-in arrays: element i is the picture of index i of the
// built-in table. The images themselves are decoded when their tile is
// first shown (BuiltInSource); until then, and where the manifest has no
// such index or a file does not decode, they are null. With
// `decodeAllAtStart` every pair is decoded at once, one by one, as the game
// started before pictures were decoded as shown.
class BuiltInLibrary {
 public:
  static void Fill(MainController& controller, bool decodeAllAtStart);
};
