#pragma once

namespace engine {
class GameObject;
}

// Whether a catalogue tile may go to the front of its page now. In front it
// pushes every tile along by one place, so it may not while the player is
// on that page with the pointer over its list or the list scrolled down:
// the tile under the pointer and the place in the list would move. There
// it goes to the end instead.
class TileArrival {
 public:
  static bool FrontWouldDisturb(const engine::GameObject* grid);
};
