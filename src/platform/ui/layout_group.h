#pragma once
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/ui/font.h"

namespace engine {

class GameObject;
class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const RectOffset&) const = default;
};

// Stacks the active children in a row (left to right) or a column (top to
// bottom), each at its own size along the stack, `spacing` apart. Across the
// stack they keep their size, or fill the rect with stretchChildrenAcross.
// With fitToContent the rect's length along the stack follows the children.
// The layout is redone only when the children, their sizes, the rect's size
// or a setting changed.
class LayoutGroup : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  Axis axis = Axis::Vertical;
  RectOffset padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;  // where the stack sits
  bool stretchChildrenAcross = false;
  bool fitToContent = false;

  // Lays out now, for code that reads positions in the same frame.
  void LayoutNow();

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  struct Inputs {
    std::vector<const GameObject*> children;
    std::vector<Vec2> childSizes;
    Vec2 size;
    Axis axis;
    RectOffset padding;
    float spacing;
    TextAnchor childAlignment;
    bool stretch, fit;
    bool operator==(const Inputs&) const = default;
  };
  Inputs CurrentInputs() const;

  RectTransform* rectTransform_ = nullptr;
  Inputs laidOut_{};
  bool dirty_ = true;
};

}  // namespace engine
