#include "library/pending_tiles.h"

#include "library/library_item.h"
#include "platform/scene/game_object.h"

void PendingTiles::Hold(Make make, engine::GameObject* first, engine::GameObject* last) {
  make_ = std::move(make);
  first_ = first;
  last_ = last;
  if (gameObject()->activeInHierarchy()) StartRoutine(Trickling());
}

engine::Routine PendingTiles::Trickling() {
  while (count() > 0) {
    co_await engine::NextFrame();
    MakeNext(kPerFrame);
  }
}

void PendingTiles::MakeNext(size_t most) {
  if (!make_) return;
  engine::GameObject* page = gameObject();
  for (; most > 0 && count() > 0; --most) {
    const bool front = made_ < front_.size();
    LibraryItem* tile = make_(front ? front_[made_] : end_[made_ - front_.size()]);
    if (!tile) {
      made_ = front_.size() + end_.size();
      break;
    }
    ++made_;
    // Each front one goes before the one put before it, the first just
    // before the page's first tile at start: the last listed ends up first,
    // as when each was put at the front in turn. Each other one goes after
    // the one before it.
    engine::GameObject*& anchor = front ? first_ : last_;
    size_t index = front ? 0 : page->childCount();
    if (anchor && anchor->parent() == page) index = anchor->siblingIndex() + (front ? 0 : 1);
    engine::GameObject* object = tile->gameObject();
    object->SetActive(false);
    object->SetParent(page);
    object->SetSiblingIndex(index);
    object->SetActive(true);
    anchor = object;
  }
  if (count() == 0) {
    front_ = {};
    end_ = {};
    made_ = 0;
  }
}
