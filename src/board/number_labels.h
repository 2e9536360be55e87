#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/rendering/draw_context.h"
#include "platform/rendering/world_renderable.h"
#include "platform/ui/font.h"

class CellIndex;
class Tab;

// Draws the number of every unpainted cell whose label is switched on, for
// the cells in view only: one renderer for the whole board instead of a
// text object per cell. Cells are found by grid arithmetic in the board's
// own space (this object sits at the board's origin).
class NumberLabels : public engine::WorldRenderable {
 public:
  engine::Color color{0.16f, 0.17f, 0.2f, 1};
  static constexpr float kDefaultSize = 0.055f;
  float size = kDefaultSize;  // world units: the height of the font's em
  bool bold = false;

  // Below this many pixels a number is unreadable and not drawn.
  static constexpr int kMinPixelSize = 4;
  // The widest a number is drawn, against its cell's side: longer numbers
  // are drawn smaller.
  static constexpr float kFitWidth = 0.8f;

  // The board's cells by cell index, which cell is at each position, and its
  // side in cells. Both must outlive the renderer or be replaced by the next
  // Configure or Clear.
  void Configure(const std::vector<Tab*>* tabs, const CellIndex* cellAt, int side) {
    tabs_ = tabs;
    cellAt_ = cellAt;
    side_ = side;
  }
  void Clear();

  engine::Rect WorldBounds() const override;
  void Draw(engine::DrawContext& context, const engine::Camera& camera) override;

 private:
  struct Placed {
    engine::Vec2 centre;  // screen pixels
    int number;
    const engine::TextLayout* layout = nullptr;
    int pixelSize = 0;  // the layout's
    float scale = 1;    // layout pixels to screen pixels
  };
  // A number laid out at one pixel size, kept while the font's atlas of that
  // size keeps its glyphs.
  struct Laid {
    std::optional<engine::TextLayout> layout;
    int pixelSize = 0;
  };

  // Number `number` at `pixelSize`, from `cache`, which must hold an entry for it.
  static const engine::TextLayout& LayoutOf(engine::Font& font, std::vector<Laid>& cache, int number, int pixelSize);
  // Cells in view: false when there is nothing to draw.
  bool Collect(const engine::Camera& camera);
  // Picks each number's layout and scale: at `pixels` a side, or smaller
  // where it would be wider than `widest`.
  void Fit(engine::Font& font, float pixels, float widest);

  const std::vector<Tab*>* tabs_ = nullptr;
  const CellIndex* cellAt_ = nullptr;
  int side_ = 0;
  // Layouts by number at the labels' size, and at the smaller size of
  // numbers too long for their cell.
  std::vector<Laid> layouts_;
  std::vector<Laid> fitted_;
  std::vector<Placed> placed_;
  std::vector<const engine::Texture*> atlases_;
  std::vector<engine::DrawVertex> vertices_;
  std::vector<int> indices_;
};
