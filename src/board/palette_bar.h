#pragma once
#include <vector>

#include "board/bot_information.h"
#include "platform/core/math.h"

// The palette bar as the board drives it. The bar is a board control
// (BottomButtons) set on the board by the scene; the board hands it the
// picture's colours and tells it which numbers are done and selected.
class PaletteBar {
 public:
  virtual ~PaletteBar() = default;

  // Builds the bar for a picture: colour number n at n - 1, the numbers
  // already done, the number to select (-1: none).
  virtual void ShowColours(const std::vector<engine::Color>& colours, const BotInformation& layout,
                           std::vector<int> done, int selected) = 0;
  // Every cell of colour number index + 1 is painted.
  virtual void NumberDone(int index) = 0;
  // Selects colour number buttonIndex + 1.
  virtual void SetSelectionPosition(int buttonIndex) = 0;
  // Nothing is left to select.
  virtual void HideSelection() = 0;
  // Removes every page and button.
  virtual void ResetVariables() = 0;
  // `painted` of the `total` cells of colour number index + 1 are painted.
  virtual void NumberProgress(int /*index*/, int /*painted*/, int /*total*/) {}
  // The colour (index of number - 1) to keep in view when the bar is built
  // again for another width: the selected one when its page is the one
  // shown, else the first on the page shown.
  virtual int ColourInView() const { return 0; }
  // Shows the page that holds colour `index` at once.
  virtual void ShowPageOf(int /*index*/) {}
};
