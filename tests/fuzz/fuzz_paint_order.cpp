// The paint-order key kept beside a picture's progress: any text. What it
// decodes to are cell indices a key can hold, written back they decode the
// same, and whatever it holds, the order restored over a board names every
// painted cell exactly once and no unpainted one. The board (up to 63 cells
// and which are painted) comes from the first bytes, the key from the rest.
#include <algorithm>
#include <vector>

#include "board/paint_order.h"
#include "board/tab.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const size_t cells = size > 0 ? data[0] % 64 : 0;
  const size_t flagBytes = std::min(size > 0 ? size - 1 : 0, (cells + 7) / 8);
  const std::string_view key = fuzz::Text(data, size).substr(std::min(size, 1 + flagBytes));

  const std::vector<int32_t> indices = PaintOrder::Decode(key);
  fuzz::Check(indices.size() <= key.size(), "more cells than characters");
  for (int32_t index : indices) fuzz::Check(index >= 0, "a negative cell index");
  fuzz::Check(PaintOrder::Decode(PaintOrder::EncodeIndices(indices)) == indices,
              "the order did not survive a round trip");

  std::vector<Tab> board(cells);
  std::vector<Tab*> tabs;
  size_t painted = 0;
  for (size_t i = 0; i < cells; ++i) {
    board[i].indx = static_cast<int>(i);
    board[i].x = static_cast<int16_t>(i % 8);
    board[i].y = static_cast<int16_t>(i / 8);
    board[i].drawedIs = i / 8 < flagBytes && (data[1 + i / 8] >> (i % 8) & 1);
    painted += board[i].drawedIs;
    tabs.push_back(&board[i]);
  }
  const std::vector<Tab*> order = PaintOrder::Restore(key, tabs);
  fuzz::Check(order.size() == painted, "the replay lost or gained cells");
  std::vector<int> seen(cells, 0);
  for (const Tab* tab : order) {
    fuzz::Check(tab->drawedIs, "an unpainted cell in the replay");
    fuzz::Check(++seen[static_cast<size_t>(tab->indx)] == 1, "a cell twice in the replay");
  }
  fuzz::Check(PaintOrder::Finished(key, tabs).size() == cells, "a finished picture replays every cell once");
  return 0;
}
