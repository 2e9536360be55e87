#pragma once
#include <array>
#include <vector>

#include "library/work_progress.h"
#include "platform/scene/component.h"

namespace engine {
class Button;
class GameObject;
class GridLayoutGroup;
class Image;
class Text;
}  // namespace engine

// The works tab at a glance: each tile carries its percentage painted, and
// a filter (All / In progress / Finished), remembered between visits,
// shows only the works it names. The works grid is rebuilt by the footer
// whenever the tab is shown; the filter notices the new tiles and dresses
// them before they are drawn.
class WorksFilter : public engine::Component {
 public:
  static constexpr float kSelectedAlpha = 1.0f;

  engine::GridLayoutGroup* grid = nullptr;
  std::array<engine::Button*, 3> buttons{};  // All, In progress, Finished
  std::array<engine::Text*, 3> labels{};
  engine::Text* emptyLine = nullptr;  // no work matches the filter

  WorkProgress::Filter filter() const { return filter_; }
  void Choose(WorkProgress::Filter filter);
  // Dresses and filters the grid's tiles now.
  void Apply();
  // The percentage shown on a tile of the grid; -1 when it has none.
  static int ShownPercent(engine::GameObject* tile);

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void ShowChoice();
  static void AddPercent(engine::GameObject* tile, int percent);

  WorkProgress::Filter filter_ = WorkProgress::Filter::All;
  std::vector<engine::GameObject*> seen_;  // the tiles last dressed
};
