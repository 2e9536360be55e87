#pragma once
#include <string>
#include <vector>

#include "platform/images/texture.h"

class Tab;

// The picture as far as it is painted, which the library shows for a
// picture in progress: a painted cell in its colour, an unpainted one in
// its unpainted look, no cell transparent. Stored as name + ".png".
class DrawingImage {
 public:
  static engine::Texture Make(const std::vector<Tab*>& tabs, int side);
  // Replaces the file whole or not at all; false (logged) when it cannot.
  static bool Save(const std::string& pictureName, const engine::Texture& image);
};
