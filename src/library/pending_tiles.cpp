#include "library/pending_tiles.h"

#include "library/library_item.h"
#include "platform/scene/game_object.h"

void PendingTiles::Hold(Make make, engine::GameObject* first, engine::GameObject* last) {
  make_ = std::move(make);
  first_ = first;
  last_ = last;
}

void PendingTiles::OnEnable() {
  if (count() == 0 || !make_) return;
  const std::vector<LItem> front = std::move(front_), end = std::move(end_);
  front_.clear();
  end_.clear();
  engine::GameObject* page = gameObject();
  // Each front one goes where the page's first tile stands now, before the
  // ones put already: the last listed ends up first, as when each was put at
  // the front in turn.
  auto put = [&](const LItem& entry, size_t index) {
    LibraryItem* tile = make_(entry);
    if (!tile) return false;
    engine::GameObject* object = tile->gameObject();
    object->SetActive(false);
    object->SetParent(page);
    object->SetSiblingIndex(index);
    object->SetActive(true);
    return true;
  };
  const size_t before = first_ && first_->parent() == page ? first_->siblingIndex() : 0;
  for (const LItem& entry : front) {
    if (!put(entry, before)) return;
  }
  size_t after = last_ && last_->parent() == page ? last_->siblingIndex() + 1 : page->childCount();
  for (const LItem& entry : end) {
    if (!put(entry, after)) return;
    ++after;
  }
}
