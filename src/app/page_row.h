#pragma once
#include <array>

#include "library/my_switcher_pages.h"

namespace engine {
class GameObject;
}

// The strip of page buttons over the library, one per row of LibraryPages,
// scrolling sideways, with the page switcher on it. Each button is a pill
// that only shows when selected; child 0 is its label and its last child the
// "new" marker. The locked (bonus) page's button also carries the lock shown
// below its level and the marker announcing that the page is open.
class PageRow {
 public:
  struct Parts {
    MySwitcherPages* switcher = nullptr;
    engine::GameObject* bonusLock = nullptr;
    engine::GameObject* bonusMarker = nullptr;
  };
  static Parts Build(engine::GameObject* parent, float height);
};
