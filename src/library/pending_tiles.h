#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "library/l_item.h"
#include "platform/scene/component.h"

namespace engine {
class GameObject;
}
class LibraryItem;

// The cached catalogue entries of a page not on show at start, on that
// page's grid: their tiles are made when the page is first shown, in the
// places they would have had if made at start (the ones put at the front
// before the page's built-in tiles, the others after them), so a player
// sees the same page and the start skips making them.
class PendingTiles : public engine::Component {
 public:
  // Makes an entry's tile on the hidden stand, not yet placed.
  using Make = std::function<LibraryItem*(const LItem&)>;

  // `first` and `last` are the page's first and last tiles at start, which
  // the waiting tiles go before and after.
  void Hold(Make make, engine::GameObject* first, engine::GameObject* last);
  void Add(const LItem& entry, bool atFront) { (atFront ? front_ : end_).push_back(entry); }
  // Tiles the page will hold once shown, beside those it holds.
  size_t count() const { return front_.size() + end_.size(); }

 protected:
  void OnEnable() override;

 private:
  Make make_;
  engine::GameObject* first_ = nullptr;
  engine::GameObject* last_ = nullptr;
  std::vector<LItem> front_, end_;  // in the order they were listed
};
