#pragma once

class MainController;

// Decodes the pictures that ship with the game once, at start, into the
// controller's built-in arrays: element i is the picture of index i of the
// built-in table, missing (null) where the manifest has no such index or a
// file does not decode. The pairs are decoded on every processor at once:
// they are a quarter of start-up done one by one.
class BuiltInLibrary {
 public:
  static void Fill(MainController& controller);

  // Threads that decode; 0 is one per processor, 1 decodes on the caller
  // alone (the start-up a benchmark compares with).
  static inline int decodeThreads = 0;
};
