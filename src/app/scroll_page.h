#pragma once

namespace engine {
class GameObject;
class GridLayoutGroup;
class ScrollRect;
}  // namespace engine

// A vertical scroll view filling `parent` (less `top` units at the top) whose
// content is a grid growing with its rows: the library pages, the works and
// the creations all scroll this way.
class ScrollPage {
 public:
  static engine::ScrollRect* View(engine::GameObject* parent, const char* name, float top);
  // A grid for `view`'s viewport: full width, hanging from the top.
  static engine::GridLayoutGroup* Grid(engine::GameObject* parent, const char* name);
};
