#pragma once
#include <functional>
#include <vector>

#include "platform/component.h"

namespace engine {
class GameObject;
}  // namespace engine
class Tab;

// Keeps the cells' scene objects between pictures: a board hands its cells
// back when it is torn down and the next board takes them again, so the
// pool holds at most as many as the largest picture opened. The cells are
// the pool's children all their life, parked or in play (switched off or
// on): moving tens of thousands of objects between parents would cost a
// search of the siblings each.
class TabPooler : public engine::Component {
 public:
  using Prefab = std::function<engine::GameObject*(engine::GameObject* parent)>;

  // Makes one cell object carrying a Tab; a plain one when not set.
  Prefab tabTemplate;
  int poolCount = 20;  // parked when the pool starts

  // A parked cell, or a new one when none is left; it starts unpainted,
  // unmarked, not held, with its label shown, and switched off.
  Tab* GetInstTab();
  // Switches the cell off and parks it.
  void FreeTab(Tab* tab);

  size_t parkedCount() const { return parked_.size(); }

 protected:
  void Start() override { Fill(); }

 private:
  // Makes the first poolCount cells, once, whichever comes first: the
  // pool's start or the first cell asked for.
  void Fill();
  Tab* MakeTab();

  bool filled_ = false;

  std::vector<Tab*> parked_;
};
