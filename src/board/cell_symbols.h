#pragma once
#include <vector>

#include "platform/rendering/draw_context.h"
#include "platform/rendering/world_renderable.h"
#include "services/number_symbols.h"

class CellIndex;
class Tab;

// With symbols on, draws each unpainted cell's number symbol faintly behind
// its number, wherever the number shows: the cells in view whose label is
// switched on, found by grid arithmetic like the labels. One batch from
// one atlas of the picture's numbers.
class CellSymbols : public engine::WorldRenderable {
 public:
  engine::Color color{0.16f, 0.17f, 0.2f, 0.26f};
  static constexpr float kShare = 0.86f;   // of a cell's side
  static constexpr int kMinPixelSize = 6;  // below this the shapes are noise

  // Like NumberLabels::Configure; numbers up to `numbers` get symbols.
  void Configure(const std::vector<Tab*>* tabs, const CellIndex* cellAt, int side, int numbers);
  void Clear();

  engine::Rect WorldBounds() const override;
  void Draw(engine::DrawContext& context, const engine::Camera& camera) override;

 private:
  const std::vector<Tab*>* tabs_ = nullptr;
  const CellIndex* cellAt_ = nullptr;
  int side_ = 0;
  NumberSymbols::Atlas atlas_;
  std::vector<engine::DrawVertex> vertices_;
  std::vector<int> indices_;
};
