#pragma once
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/images/texture.h"

// How a wrongly painted cell looks: a solid frame in a shade of the wrong
// colour with that shade thinly inside, where the cell's number still
// reads. The shade is the wrong colour darkened (or lightened) just enough
// to differ from the colour itself, so a mark never passes for a painted
// cell, and from how the cell looks now (the cells pale as the view zooms
// in), so it never passes for an unpainted one; no cell but a marked one
// has a frame. Far out, where a cell is a pixel or two, the mark is that
// shade over the whole cell.
class ErrorMarkLook {
 public:
  // The least difference, in the channel that differs most, of the mark
  // from the cell under it and from the wrong colour itself.
  static constexpr float kFromCell = 0.3f;
  static constexpr float kFromColour = 0.2f;
  // How much of the shade shows inside the frame.
  static constexpr float kInsideAlpha = 0.35f;
  // The frame's width, of a cell's side.
  static constexpr float kFrameShare = 0.2f;

  // The mark's colour for a cell marked with `wrong` that looks `under` now.
  static engine::Color32 MarkColour(engine::Color wrong, engine::Color under);
  // The frame and its inside, white, tinted by a quad's colour.
  static std::shared_ptr<const engine::Texture> Frame();
  // The frame's corners for `quads` quads, in the order a quad's corners go.
  static std::vector<engine::Vec2> QuadUvs(size_t quads);
};
