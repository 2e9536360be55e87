#pragma once

class MainController;

// Reads the manifest of the pictures that ship with the game into the
// controller's built-in arrays: element i is the picture of index i of the
// built-in table. The images themselves are decoded when their tile is
// first shown (BuiltInSource); until then, and where the manifest has no
// such index or a file does not decode, they are null.
class BuiltInLibrary {
 public:
  static void Fill(MainController& controller);

  // Decodes every pair at once, one by one, as the game started before
  // pictures were decoded as shown: the start-up a benchmark compares with.
  static inline bool decodeAllAtStart = false;
};
