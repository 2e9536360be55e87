#pragma once
#include <span>

#include "platform/core/math.h"

// Merges the colours of a picture in place so that areas of similar colour
// become one palette number. In one pass over the pixels, row by row from the
// bottom row: a pixel close to the pixel before it or to the one below takes
// the nearer one's colour (the one before on a tie); otherwise it takes the
// colour of the nearest earlier pixel close to it; otherwise it keeps its own.
// Transparent pixels (alpha 0, whatever their colour) and opaque white are
// left as they are, and a transparent pixel is never the one a pixel takes
// its colour from: merging never makes a visible pixel transparent (a black
// outline on a transparent photo stays). Close means a summed red, green and
// blue difference of at most 60.
//
// The nearest earlier close pixel is found without scanning back pixel by
// pixel: a pixel only keeps a colour of its own when it is unlike every
// earlier pixel, so the merged picture holds few colours (at most some
// hundreds, each unlike all others), and for each of them the last two places
// it was seen at are kept. The colours close to a given colour are listed
// once per colour met. The result is the same as the plain backward scan's.
class ColorMerge {
 public:
  static constexpr int kAlike = 60;

  static void Merge(std::span<engine::Color32> pixels, int width);

  static int Distance(engine::Color32 p, engine::Color32 q);
  static bool ColorIsSame(engine::Color32 col1, engine::Color32 col2) { return Distance(col1, col2) <= kAlike; }
  // No cell is made of it: transparent by its alpha alone, or opaque white.
  static bool IsBackground(engine::Color32 c) { return c.a == 0 || c == engine::Color32{255, 255, 255, 255}; }
};
