#include "board/cell_scan.h"

#include <cstring>
#include <map>

#include "board/cell_grid.h"
#include "board/colour_numbers.h"
#include "board/picture_pair.h"
#include "board/pixel_channels.h"
#include "board/side.h"
#include "board/tab.h"
#include "board/tab_pooler.h"
#include "board/tile_quads.h"
#include "board/unpainted_look.h"
#include "platform/images/texture.h"

using engine::Color32;
using engine::Mesh;

namespace {

constexpr Color32 kTransparent32{0, 0, 0, 0};
constexpr size_t kPrefetchAhead = 8;  // cells
static_assert(sizeof(Color32) == 4, "the scan reads a pixel's bytes straight into a Color32");

bool MakesCell(Color32 c) { return PicturePair::MakesCell(c); }

// The pixels of a picture's colour image (RGBA bytes) that make cells.
size_t CountCells(const uint8_t* rgba, size_t pixels) {
  size_t cells = 0;
  for (size_t p = 0; p < pixels; ++p, rgba += 4) cells += MakesCell({rgba[0], rgba[1], rgba[2], rgba[3]});
  return cells;
}

// Numbers the cells' colours by first appearance, adding each new colour to
// the palette, and counts each number's unpainted cells. Pixel art runs in
// flat colours, so the last colour is the likely one.
class Numbering {
 public:
  explicit Numbering(std::vector<engine::Color>& palette) : palette_(palette) {}

  int Of(Color32 c, bool painted) {
    if (const uint32_t packed = ColourNumbers::Packed(c); packed != lastColour_) {
      bool added;
      lastNumber_ = numberOf_.NumberOf(c, static_cast<int>(palette_.size()) + 1, added);
      if (added) {
        palette_.push_back(PixelChannels::Get().Unit(c));
        open_.push_back(0);
      }
      lastColour_ = packed;
    }
    if (!painted) ++open_[lastNumber_ - 1];
    return lastNumber_;
  }

  // Counted apart and entered in order: one map insertion per colour, not per cell.
  void CountOpen(std::map<int, int>& open) const {
    for (int n = 1; n <= static_cast<int>(open_.size()); ++n) {
      if (open_[n - 1] > 0) open.emplace_hint(open.end(), n, open_[n - 1]);
    }
  }

 private:
  std::vector<engine::Color>& palette_;
  std::vector<int> open_;  // by colour number
  ColourNumbers numberOf_;
  uint32_t lastColour_ = 0;  // no cell's colour: alpha 0
  int lastNumber_ = 0;
};

// The unpainted look of a grey pixel; flat colours again, so the last grey
// is the likely one.
class Lightening {
 public:
  Color32 Of(Color32 grey) {
    if (!(grey == last_)) {
      last_ = grey;
      lightened_ = channel_.Lightened32(grey);
    }
    return lightened_;
  }

 private:
  const PixelChannels& channel_ = PixelChannels::Get();
  Color32 last_{0, 0, 0, 0};
  Color32 lightened_ = channel_.Lightened32(last_);
};

}  // namespace

TileLayers::Scanned CellScan::Cells(Side& board, TabPooler& pool, CellGrid& grid) {
  TileLayers::Scanned layers;
  const int S = board.scaleSize;
  const uint8_t* colour = board.colorTexImage->TopDownRgba();
  const uint8_t* grey = board.noColorTexImage->TopDownRgba();
  grid.Begin(S);
  // Counted first, so every array is made once at its final size and
  // written in place.
  const size_t cells = CountCells(colour, static_cast<size_t>(S) * S);
  std::vector<Tab*>& tabs = board.tabs;
  pool.Take(cells, tabs);
  auto quadCells = std::make_shared<std::vector<Mesh::Cell>>();
  quadCells->reserve(cells);  // reserved, not zeroed: the scan writes each once
  layers.main.colours.reserve(cells);
  layers.cover.colours.reserve(cells);
  // A string shorter than the picture (its images changed under the same
  // name) leaves the cells past its end unpainted, and grows with them; a
  // longer one stays whole.
  if (board.tabStatus.size() < cells) board.tabStatus.resize(cells, 0);
  const uint8_t* status = board.tabStatus.data();
  Tab* const* tab = tabs.data();
  TileQuads::CellSpan span;
  Numbering numbering(board.colorsList);
  Lightening lightening;
  int i = 0;
  for (int x = 0; x < S; ++x) {
    const uint8_t* column = colour + static_cast<size_t>(x) * 4;
    const uint8_t* greyColumn = grey + static_cast<size_t>(x) * 4;
    for (int y = 0; y < S; ++y) {
      const size_t at = static_cast<size_t>(S - 1 - y) * S * 4;  // rows are stored top first
      // A pixel's four bytes in one load each (Color32 is those bytes in that order).
      Color32 c32, g32;
      std::memcpy(&c32, column + at, sizeof c32);
      if (!MakesCell(c32)) continue;
      std::memcpy(&g32, greyColumn + at, sizeof g32);
      Tab* cell = tab[i];
      // The records come from all over the pool: ask for one a few cells ahead.
      if (static_cast<size_t>(i) + kPrefetchAhead < cells) __builtin_prefetch(tab[i + kPrefetchAhead], 1);
      cell->PlaceOn(&board, x, y, i);
      grid.Add(x, y);

      const bool painted = status[i] != 0;
      cell->drawedIs = painted;
      cell->meshRenderer.enabled = !painted;
      if (painted) board.drawedTabs.push_back(cell);
      cell->SetGrey(g32);
      quadCells->push_back({static_cast<int16_t>(x), static_cast<int16_t>(y)});
      layers.main.colours.push_back(painted ? c32 : kTransparent32);
      layers.cover.colours.push_back(painted ? kTransparent32 : UnpaintedLook::ApartFrom(lightening.Of(g32), c32));
      span.Add(x, y);
      cell->nmb = numbering.Of(c32, painted);
      cell->textId.text = cell->nmb;
      ++i;
    }
  }
  grid.Finish();
  layers.main.bounds = span.Bounds(1);
  layers.cover.bounds = span.Bounds(1);
  layers.main.cells = layers.cover.cells = std::move(quadCells);
  numbering.CountOpen(board.numTabs);
  return layers;
}

void CellScan::Palette(const engine::Texture& colour, std::vector<engine::Color>& palette) {
  ColourNumbers seen;
  const int S = colour.width();
  for (int x = 0; x < S; ++x) {
    for (int y = 0; y < S; ++y) {
      const Color32 c = colour.GetPixel32(x, y);
      bool added = false;
      if (MakesCell(c)) seen.NumberOf(c, static_cast<int>(palette.size()) + 1, added);
      if (added) palette.push_back(c.ToColor());
    }
  }
}
