#include "board/board_labels.h"

#include "board/cell_symbols.h"
#include "board/number_labels.h"
#include "board/tab.h"
#include "board/unpainted_tabs.h"
#include "platform/scene/game_object.h"
#include "services/play_options.h"

void BoardLabels::Attach(engine::GameObject* board) {
  // Made first, so it draws before the numbers of the same order.
  symbols_ = engine::GameObject::Create("Cell Symbols", board)->AddComponent<CellSymbols>();
  symbols_->sortingOrder = kOrder;
  numbers_ = engine::GameObject::Create("Number Labels", board)->AddComponent<NumberLabels>();
  numbers_->sortingOrder = kOrder;
}

void BoardLabels::Configure(const std::vector<Tab*>& tabs, const CellIndex& cellAt, int side, int numbers) {
  numbers_->Configure(&tabs, &cellAt, side);
  if (PlayOptions::Symbols())
    symbols_->Configure(&tabs, &cellAt, side, numbers);
  else
    symbols_->Clear();
  numbers_->size = NumberLabels::kDefaultSize * (PlayOptions::LargeNumbers() ? PlayOptions::kLargeNumberScale : 1.f);
}

bool BoardLabels::Show(bool show, const UnpaintedTabs& unpainted) {
  // Painting only ever hides labels, so while the answer stays the same
  // every unpainted cell already has it: a pinch need not visit them all.
  if (shown_ == show) return false;
  for (Tab* tab : unpainted) tab->meshRenderer.enabled = show;
  shown_ = show;
  return true;
}

void BoardLabels::Clear() {
  numbers_->Clear();
  symbols_->Clear();
}
