#pragma once

// How the palette bar is laid out for one picture: pages of one row of
// square buttons, each page as wide as the main canvas. Made fresh per build.
struct BotInformation {
  float botWidth = 0;     // one page, canvas units
  int botNumGrids = 0;    // pages
  int botColumn = 0;      // buttons per row
  int botRow = 0;         // rows per page
  float botCellSize = 0;  // side of one button cell, canvas units
};
