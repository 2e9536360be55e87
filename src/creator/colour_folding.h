#pragma once
#include <span>

#include "platform/core/math.h"

// Fewer colours for a picture made from a photo, after the colours were
// merged: a colour covering at most kStray cells is folded into the colour
// nearest to it, and of any two colours closer than kNear (CIEDE2000) the
// one covering fewer cells takes the other's colour, closest pairs first,
// until neither is left. Background pixels (transparent black, opaque
// white) are no cells and stay. A picture of one colour stays as it is.
class ColourFolding {
 public:
  static constexpr int kStray = 2;
  static constexpr double kNear = 10;

  static void Fold(std::span<engine::Color32> pixels);

  // CIEDE2000 between two colours (sRGB, D65; alpha left out).
  static double DeltaE(engine::Color32 a, engine::Color32 b);
};
