#pragma once
#include <string>

#include "platform/component.h"

// A picture's tile in the library. For now only what the board and the
// completion flow read of the tile that opened the picture.
class LibraryItem : public engine::Component {
 public:
  std::string itemName;
  bool isItChalenge = false;  // an open challenge
  int timeToChallenge = 0;  // seconds; 0 picks the default limit
};
