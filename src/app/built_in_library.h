#pragma once

class MainController;

// Decodes the pictures that ship with the game once, at start, into the
// controller's built-in arrays: element i is the picture of index i of the
// built-in table, missing (null) where the manifest has no such index or a
// file does not decode.
class BuiltInLibrary {
 public:
  static void Fill(MainController& controller);
};
