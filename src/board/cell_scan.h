#pragma once
#include <vector>

#include "board/tile_layers.h"
#include "platform/core/math.h"

namespace engine {
class Texture;
}
class CellGrid;
class Side;
class TabPooler;

// Turns a picture's two images into the board's cells, in one pass over
// both: every pixel that makes a cell (see PicturePair) becomes a cell,
// column by column from the bottom row up, its colour numbered by first
// appearance.
class CellScan {
 public:
  // Fills the board's tabs (cells from `pool`, each placed on the board),
  // colorsList, numTabs and drawedTabs (the cells tabStatus calls painted,
  // in cell order) from its colour and grey images, and tells `grid` where
  // each cell lies; answers the Main and Cover layers' quads. tabStatus
  // grows to the cell count, unpainted past its end.
  static TileLayers::Scanned Cells(Side& board, TabPooler& pool, CellGrid& grid);
  // Appends the colours of the cells a colour image would make to `palette`,
  // numbered as Cells numbers them, making no cells.
  static void Palette(const engine::Texture& colour, std::vector<engine::Color>& palette);
};
