#include "board/number_labels.h"

#include "board/tab.h"

void NumberLabels::Configure(const std::vector<Tab*>* tabs, int side) {
  tabs_ = tabs;
  side_ = side;
}

void NumberLabels::Clear() {
  tabs_ = nullptr;
  side_ = 0;
  cellAt_.clear();
}

engine::Rect NumberLabels::WorldBounds() const { return {}; }

void NumberLabels::Draw(engine::DrawContext&, const engine::Camera&) {}
