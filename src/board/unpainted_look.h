#pragma once
#include "platform/core/math.h"

class Tab;

// How an unpainted cell looks: its grey pixel, paled, and paler as the view
// closes in. A colour's grey can be the colour itself (a light grey's is),
// so the look is then moved just far enough from the painted colour that
// painting a cell always shows, at every zoom and with or without the lines
// between the cells.
class UnpaintedLook {
 public:
  // The least difference, in 8-bit steps of the channel that differs most,
  // between an unpainted cell and the same cell painted.
  static constexpr int kFromPainted = 30;

  // The cover of an unpainted `cell` with its grey faded `fade` (0 to 1) of
  // the way to white.
  static engine::Color32 Of(const Tab& cell, float fade);
  // `look`, or `look` shifted lighter (darker where no lighter shade is far
  // enough) by the least amount that sets it apart from `painted`.
  static engine::Color32 ApartFrom(engine::Color32 look, engine::Color32 painted);
};
