#pragma once

namespace engine {
class GameObject;
}  // namespace engine
class LibrarySearch;

// The search over the library pages: the field (searchField), its close
// button, the line under it and the grid of matching tiles, over the whole
// library tab and hidden until opened.
class SearchScreen {
 public:
  static LibrarySearch* Build(engine::GameObject* libraryView);
};
