#pragma once
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/ui/font.h"
#include "platform/ui/layout_group.h"

namespace engine {

class GameObject;
class RectTransform;

// Places the active children in a grid of equal cells, row by row from the
// upper-left corner. With fitHeightToContent the rect grows or shrinks to
// hold every row, as a scroll view's content needs. The layout is redone
// only when the children, the rect's size or a setting changed.
class GridLayoutGroup : public Component {
 public:
  enum class Constraint { Flexible, FixedColumnCount };

  Vec2 cellSize{100, 100};
  Vec2 spacing;
  RectOffset padding;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;                            // columns, for FixedColumnCount
  TextAnchor childAlignment = TextAnchor::UpperLeft;  // where the block of cells sits
  bool fitHeightToContent = false;

  int columns() const;  // for the current rect
  // Lays out now, for code that reads positions in the same frame.
  void LayoutNow();

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  struct Inputs {
    std::vector<const GameObject*> children;
    Vec2 size, cellSize, spacing;
    RectOffset padding;
    Constraint constraint;
    int constraintCount;
    TextAnchor childAlignment;
    bool fit;
    bool operator==(const Inputs&) const = default;
  };
  Inputs CurrentInputs() const;
  int ColumnsFor(float width) const;

  RectTransform* rectTransform_ = nullptr;
  Inputs laidOut_{};
  bool dirty_ = true;
};

}  // namespace engine
