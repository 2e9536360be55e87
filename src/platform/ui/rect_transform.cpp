/*
 * Works out where a rect lies on the canvas from its anchors, pivot, size and scale, and offers
 * setters that solve the same equations backwards. placement() climbs through the parents to the
 * screen and applies PlaceIn at each level on the way down, so results follow the current fields
 * and nothing positional is cached here. Window pixels are converted to canvas units by the canvas
 * scale for the current screen size.
 */
#include "platform/ui/rect_transform.h"

#include "platform/rendering/screen.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask_2d.h"

namespace engine {

Rect UiPlacement::canvasRect() const {
  const Vec2 a = ToCanvas({rect.x, rect.y});
  const Vec2 b = ToCanvas({rect.xMax(), rect.yMax()});
  // A negative scale swaps the corners, so they are sorted to keep the width and height from going
  // negative.
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

UiPlacement RectTransform::ScreenPlacement() {
  const float scale = Canvas::ScaleForScreen(Screen::width(), Screen::height());
  // The root of each chain, with its origin at the window's lower-left corner: at scale 2, a 1920
  // by 1080 window is 960 by 540 units.
  return {{0, 0}, {1, 1}, {0, 0, Screen::width() / scale, Screen::height() / scale}};
}

const RectTransform::Companions& RectTransform::companions() const {
  const auto& components = gameObject()->components();
  // The component count is the cache key: the casts run again only when it differs from the count
  // at the last scan.
  if (companionsSeen_ == components.size()) return companions_;
  companions_ = {};
  for (const auto& c : components) {
    Component* raw = c.get();
    if (raw == this) continue;  // never one of them, and each failed cast costs
    if (auto* g = dynamic_cast<Graphic*>(raw))
      companions_.graphic = g;
    else if (auto* group = dynamic_cast<CanvasGroup*>(raw))
      companions_.canvasGroup = group;
    else if (auto* mask = dynamic_cast<RectMask2D*>(raw))
      companions_.mask = mask;
    else if (auto* canvas = dynamic_cast<Canvas*>(raw))
      companions_.canvas = canvas;
  }
  companionsSeen_ = components.size();
  return companions_;
}

RectTransform* RectTransform::parentRect() const {
  GameObject* parent = gameObject()->parent();
  // Only the direct parent is asked. If it has no RectTransform, parentPlacement uses the whole
  // screen.
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

UiPlacement RectTransform::parentPlacement() const {
  const RectTransform* parent = parentRect();
  return parent ? parent->placement() : ScreenPlacement();
}

UiPlacement RectTransform::placement() const { return PlaceIn(parentPlacement()); }

UiPlacement RectTransform::PlaceIn(const UiPlacement& parent) const {
  const Rect& pr = parent.rect;
  const Vec2 lo{pr.x + pr.width * anchorMin.x, pr.y + pr.height * anchorMin.y};
  const Vec2 hi{pr.x + pr.width * anchorMax.x, pr.y + pr.height * anchorMax.y};
  // sizeDelta is added to the span between the anchors: in a parent 400 wide, anchors 0 and 1 with
  // a sizeDelta of -20 give a width of 380.
  const Vec2 size = hi - lo + sizeDelta;
  // The transform's localPosition shifts the rect on top of anchoredPosition, in the parent's
  // units.
  const Vec3& offset = transform().localPosition;
  const Vec2 pivotInParent{lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x + offset.x,
                           lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y + offset.y};
  const Vec3& s = transform().localScale;
  UiPlacement placed;
  placed.pivotInCanvas = parent.ToCanvas(pivotInParent);
  placed.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
  // The rect is relative to its own pivot and leaves out the scale, which travels separately and
  // multiplies down the hierarchy.
  placed.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  return placed;
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
  const UiPlacement p = placement();
  const Rect& r = p.rect;
  // The order is lower left, upper left, upper right, lower right, as long as no scale is
  // negative.
  return {p.ToCanvas({r.x, r.y}), p.ToCanvas({r.x, r.yMax()}), p.ToCanvas({r.xMax(), r.yMax()}),
          p.ToCanvas({r.xMax(), r.y})};
}

Rect RectTransform::screenRect() const {
  const Rect c = canvasRect();
  const float s = Canvas::ScaleForScreen(Screen::width(), Screen::height());
  return {c.x * s, c.y * s, c.width * s, c.height * s};
}

Vec2 RectTransform::ScreenToLocalPoint(Vec2 screen) const {
  const UiPlacement p = placement();
  const Vec2 canvasPoint = screen / Canvas::ScaleForScreen(Screen::width(), Screen::height());
  const Vec2 d = canvasPoint - p.pivotInCanvas;
  // An axis scaled to zero has no inverse, so it reports 0 instead of dividing.
  return {p.scale.x == 0 ? 0 : d.x / p.scale.x, p.scale.y == 0 ? 0 : d.y / p.scale.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  // Solves PlaceIn's size for sizeDelta: anchors 0.25 and 0.75 in a parent 400 wide span 200, so a
  // width of 300 needs a sizeDelta of 100.
  const Rect pr = parentPlacement().rect;
  if (axis == Axis::Horizontal)
    sizeDelta.x = size - pr.width * (anchorMax.x - anchorMin.x);
  else
    sizeDelta.y = size - pr.height * (anchorMax.y - anchorMin.y);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const bool horizontal = edge == Edge::Left || edge == Edge::Right;
  const float anchor = (edge == Edge::Right || edge == Edge::Top) ? 1.f : 0.f;
  // Insets count inwards, which is negative from the right or top. Inset 10 and size 100 from the
  // right with pivot 0.5 give -60, so the right edge ends 10 inside the parent.
  const float sign = anchor == 1.f ? -1.f : 1.f;
  if (horizontal) {
    anchorMin.x = anchorMax.x = anchor;
    sizeDelta.x = size;
    anchoredPosition.x = sign * (inset + size * (anchor == 1.f ? 1 - pivot.x : pivot.x));
  } else {
    anchorMin.y = anchorMax.y = anchor;
    sizeDelta.y = size;
    anchoredPosition.y = sign * (inset + size * (anchor == 1.f ? 1 - pivot.y : pivot.y));
  }
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  // Left 10 and right 30 in a parent 400 wide give a width of 360, and a centred pivot moves by
  // -10.
  sizeDelta = {-(left + right), -(bottom + top)};
  // The pivot sits at the same fraction of the inset rect as of the parent.
  anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y};
}

RectTransform* RequireRectTransform(GameObject* object) {
  // An existing component is reused, so calling this again from several components' Awake adds no
  // second one.
  if (auto* existing = object->GetComponent<RectTransform>()) return existing;
  return object->AddComponent<RectTransform>();
}

}  // namespace engine
