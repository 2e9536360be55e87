#pragma once
#include <cstddef>
#include <functional>
#include <limits>
#include <span>
#include <vector>

#include "platform/scene/component.h"

namespace engine {
class GridLayoutGroup;
}
class LibraryItem;

// Library tiles placed at start below the first screen of the page on show
// wait here, not set up, until their page scrolls them near the view: their
// pictures are decoded then, together, before the frame that shows them.
// What a player sees never differs; the first frame just skips the work for
// tiles it does not show.
class TileSight : public engine::Component {
 public:
  // One waiting tile; `builtIn` is its picture's index among the built-in
  // ones, or kNotBuiltIn for a cached catalogue entry.
  static constexpr size_t kNotBuiltIn = std::numeric_limits<size_t>::max();
  struct Waiting {
    LibraryItem* tile = nullptr;
    engine::GridLayoutGroup* grid = nullptr;
    size_t builtIn = kNotBuiltIn;
  };
  // Decodes the images of tiles about to be set up (all at once, on every
  // processor), so their set-up finds them in.
  using Prepare = std::function<void(std::span<const Waiting>)>;

  // How many tiles from the front of `grid` its first screen can show, with
  // a spare row; every tile when the grid is not in a scroll view.
  static size_t FirstSight(const engine::GridLayoutGroup* grid);

  void SetPrepare(Prepare prepare) { prepare_ = std::move(prepare); }
  // The tile must be waiting already (LibraryItem::waitingForSight).
  void Add(const Waiting& waiting) { waiting_.push_back(waiting); }
  size_t waitingCount() const { return waiting_.size(); }
  // Sets up, at once, every waiting tile its page would show now.
  void RevealInSight();

 protected:
  // After the scripts and tweens of the frame, so the scroll position is
  // final, and before it is drawn.
  void LateUpdate() override { RevealInSight(); }

 private:
  std::vector<Waiting> waiting_;
  Prepare prepare_;
};
