#pragma once
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "library/l_item.h"
#include "platform/loop/routine.h"
#include "platform/scene/component.h"

namespace engine {
class GameObject;
}
class LibraryItem;

// Cached catalogue entries whose tiles are not made at start, on their
// page's grid, to be made in the places they would have had if made at
// start (the ones put at the front before the page's built-in tiles, the
// others after the tiles placed at its end), so a player sees the same page
// and the start skips making them. A page not on show makes them all when it
// is first shown; the page on show, whose first screen the start fills,
// makes those below it a batch a frame from the next frame on (all at once
// should it be hidden and shown again before they are done).
class PendingTiles : public engine::Component {
 public:
  // Tiles a page on show makes a frame.
  static constexpr size_t kPerFrame = 100;

  // Makes an entry's tile on the hidden stand, not yet placed.
  using Make = std::function<LibraryItem*(const LItem&)>;

  // `first` is the page's first built-in tile, which the front ones go
  // before; `last` the last tile placed at start, which the others follow.
  void Hold(Make make, engine::GameObject* first, engine::GameObject* last);
  void Add(LItem entry, bool atFront) { (atFront ? front_ : end_).push_back(std::move(entry)); }
  // Tiles the page will hold once they are made, beside those it holds.
  size_t count() const { return front_.size() + end_.size() - made_; }

 protected:
  void OnEnable() override { MakeNext(count()); }

 private:
  engine::Routine Trickling();
  // Makes the next `most` tiles, the front ones first, in their places.
  void MakeNext(size_t most);

  Make make_;
  engine::GameObject* first_ = nullptr;  // the last front tile put, which the next goes before
  engine::GameObject* last_ = nullptr;   // the last end tile put, which the next follows
  std::vector<LItem> front_, end_;       // in the order they were listed
  size_t made_ = 0;
};
