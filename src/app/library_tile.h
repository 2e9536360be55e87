#pragma once

namespace engine {
class GameObject;
}

// The tile template of the library grids: a white rounded tile with the
// picture in its middle and the "new", "finished" and challenge badges on its
// corners, all hidden until the tile's set-up shows them. Under an active
// parent the set-up runs at once: make it under a hidden parent, give it its
// entry or images, then move it into its grid.
class LibraryTile {
 public:
  static engine::GameObject* Make(engine::GameObject* parent);
};
