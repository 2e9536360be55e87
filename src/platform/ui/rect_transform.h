#pragma once
#include <array>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask2D;

// Where a rect transform ends up in canvas space: the canvas position of its
// pivot, the accumulated scale, and its rect relative to the pivot.
struct UiPlacement {
  Vec2 pivotInCanvas;
  Vec2 scale{1, 1};
  Rect rect;

  Vec2 ToCanvas(Vec2 local) const { return {pivotInCanvas.x + local.x * scale.x, pivotInCanvas.y + local.y * scale.y}; }
  Rect canvasRect() const;
};

// The placement of a UI object inside its parent's rect, in canvas units with
// y up. The anchors are fractions of the parent rect; sizeDelta is what the
// rect adds to the distance between them; anchoredPosition moves the pivot
// from its anchored spot. Transform.localPosition adds to that placement (an
// offset for slide and shake animations) and Transform.localScale scales the
// object around its pivot. UI objects do not rotate.
// A rect transform without a parent rect transform sits in the whole screen.
class RectTransform : public Component {
 public:
  enum class Axis { Horizontal, Vertical };
  enum class Edge { Left, Right, Bottom, Top };

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // The rect relative to the pivot, in this object's own units.
  Rect rect() const { return placement().rect; }
  // Corners bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> GetWorldCorners() const;  // canvas units
  Rect canvasRect() const { return placement().canvasRect(); }
  Rect screenRect() const;  // window pixels

  // Converts a window pixel position to a point relative to this pivot.
  Vec2 ScreenToLocalPoint(Vec2 screen) const;
  bool ContainsScreenPoint(Vec2 screen) const { return screenRect().Contains(screen); }

  // Changes sizeDelta so the rect gets `size` along the axis.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one parent edge, `inset` from it, with `size` along that axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
  // Fills the parent rect, leaving the given insets.
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  UiPlacement placement() const;
  // The placement of this object inside an already placed parent.
  UiPlacement PlaceIn(const UiPlacement& parent) const;
  // The placement of the parent; the whole screen for a root.
  UiPlacement parentPlacement() const;
  RectTransform* parentRect() const;

  // Companions on the same object, looked up again only when the object
  // gained components, so the canvas walks without searching.
  Graphic* graphic() const { return companions().graphic; }
  CanvasGroup* canvasGroup() const { return companions().canvasGroup; }
  RectMask2D* mask() const { return companions().mask; }
  Canvas* canvas() const { return companions().canvas; }

  // The placement a root rect transform gets: the screen in canvas units.
  static UiPlacement ScreenPlacement();

 private:
  struct Companions {
    Graphic* graphic = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    RectMask2D* mask = nullptr;
    Canvas* canvas = nullptr;
  };
  // Components are only ever added to a live object, so their count tells
  // whether the cache is current.
  const Companions& companions() const;

  mutable Companions companions_;
  mutable size_t companionsSeen_ = 0;
};

// The object's rect transform, added when missing.
RectTransform* RequireRectTransform(GameObject* object);

}  // namespace engine
