#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

// The palette's colour -> number lookup while a picture is scanned: an
// open-addressing table of packed RGBA keys, so finding a colour costs the
// same for 2 colours as for thousands. Transparent black is never a cell's
// colour (a pixel with alpha 0 makes no cell), so key 0 marks a free slot.
class ColourNumbers {
 public:
  // The number of `colour`, given `next` as its number when it is new;
  // `added` tells which.
  int NumberOf(engine::Color32 colour, int next, bool& added);

  static uint32_t Packed(engine::Color32 c) {
    return static_cast<uint32_t>(c.r) << 24 | static_cast<uint32_t>(c.g) << 16 | static_cast<uint32_t>(c.b) << 8 | c.a;
  }

 private:
  struct Slot {
    uint32_t key = 0;
    int number = 0;
  };
  void Grow();

  std::vector<Slot> slots_ = std::vector<Slot>(64);
  size_t used_ = 0;
};
