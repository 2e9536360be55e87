#pragma once
#include <functional>

#include "platform/component.h"

namespace engine {
class GameObject;
}  // namespace engine
class Tab;

// Keeps the cells' scene objects between pictures: a board hands its cells
// back when it is torn down and the next board takes them again, so the
// pool holds at most as many as the largest picture opened.
class TabPooler : public engine::Component {
 public:
  using Prefab = std::function<engine::GameObject*(engine::GameObject* parent)>;

  // Makes one cell object carrying a Tab; a plain one when not set.
  Prefab tabTemplate;
  int poolCount = 20;  // parked when the pool starts

  // A parked cell, or a new one when none is left; it starts unpainted,
  // unmarked, not held, with its label shown, and switched off.
  Tab* GetInstTab();
  // Switches the cell off and parks it as the pool's last child.
  void FreeTab(Tab* tab);

  size_t parkedCount() const;

 protected:
  void Awake() override;

 private:
  Tab* MakeTab();
};
