/*
 * Draws a canvas and finds the graphics under a screen point, both with the same tree walk. Walk
 * goes parent first through the active children, carrying a clip rectangle and an alpha, and hands
 * each enabled graphic to a visitor: DrawVisitor emits triangles, RaycastVisitor collects hits.
 * Sharing the walk keeps hit order in step with drawing order. Enabled canvases sit in one
 * registry, which TopmostFirst sorts for callers.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/rendering/screen.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

// Rectangles that don't meet give size zero, not a negative one: x spans 0 to 10 and 20 to 30 give
// x0 = 20, x1 = 10 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

Rect ToScreen(const Rect& canvasRect, float scale) {
  return {canvasRect.x * scale, canvasRect.y * scale, canvasRect.width * scale, canvasRect.height * scale};
}

// Passed by value down the walk, so a change made at one node reaches its descendants but not its
// siblings.
struct WalkState {
  Rect clip;  // window pixels
  float alpha = 1;
};

// Visits the enabled graphics of a canvas in drawing order. The visitor
// decides what a canvas group means to it and hears about clip changes.
template <class Visitor>
void Walk(const RectTransform& node, const UiPlacement& placed, WalkState state, float scale, Visitor& visitor) {
  if (const CanvasGroup* group = node.canvasGroup(); group && group->enabled()) {
    // A refusal skips this node's own graphic and its whole subtree.
    if (!visitor.Enter(*group, state)) return;
  }
  if (Graphic* graphic = node.graphic(); graphic && graphic->enabled()) visitor.Visit(*graphic, placed, state);

  // Handled after the node's own graphic, so a mask clips its children and not itself.
  const RectMask2D* mask = node.mask();
  const bool clips = mask && mask->enabled();
  if (clips) {
    state.clip = Intersect(state.clip, ToScreen(placed.canvasRect(), scale));
    // Must return before PushClip, because the matching PopClip at the end would not run.
    if (state.clip.width <= 0 || state.clip.height <= 0) return;
    visitor.PushClip(state.clip);
  }
  for (const auto& child : node.gameObject()->children()) {
    if (!child->activeSelf()) continue;
    const RectTransform* rt = child->GetComponent<RectTransform>();
    if (!rt) continue;
    if (const Canvas* nested = rt->canvas(); nested && nested->enabled()) continue;  // its own pass
    Walk(*rt, rt->PlaceIn(placed), state, scale, visitor);
  }
  if (clips) visitor.PopClip();
}

class DrawVisitor {
 public:
  DrawVisitor(DrawContext& context, std::vector<DrawVertex>& scratch, float scale)
      : context_(context), scratch_(scratch), scale_(scale) {}

  bool Enter(const CanvasGroup& group, WalkState& state) const {
    // Nested groups multiply: 0.5 inside 0.5 draws at 0.25. At zero the subtree is skipped.
    state.alpha *= group.alpha;
    return state.alpha > 0;
  }

  void Visit(Graphic& graphic, const UiPlacement& placed, const WalkState& state) {
    // Culled by the last mesh's bounds when it is current, else by the rect,
    // so a text scrolled out of view is never laid out.
    const bool current = graphic.MeshCurrent(placed.rect, scale_);
    UiPlacement bounds = placed;
    if (current) bounds.rect = graphic.cachedMesh().bounds;
    if (!ToScreen(bounds.canvasRect(), scale_).Overlaps(state.clip)) return;

    const UiMesh& mesh = graphic.Mesh(placed.rect, scale_);
    if (mesh.indices.empty()) return;
    Vec2 origin = placed.pivotInCanvas * scale_;
    const Vec2 unit = placed.scale * scale_;
    // Snapping moves the origin only, and only at placed scale 1: a pivot at 10.3 with canvas
    // scale 1.5 gives 15.45, drawn from 15.
    if (graphic.snapsToPixels() && placed.scale == Vec2(1, 1)) origin = {std::round(origin.x), std::round(origin.y)};
    // The buffer belongs to the canvas and is refilled for each graphic, so its capacity is
    // reused.
    scratch_.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
      const DrawVertex& v = mesh.vertices[i];
      scratch_[i] = {{origin.x + v.position.x * unit.x, origin.y + v.position.y * unit.y},
                     v.color.WithAlpha(v.color.a * state.alpha),
                     v.uv};
    }
    context_.DrawTriangles(graphic.texture(), scratch_, mesh.indices);
  }

  void PushClip(const Rect& clip) { context_.PushClip(clip); }
  void PopClip() { context_.PopClip(); }

 private:
  DrawContext& context_;
  std::vector<DrawVertex>& scratch_;
  float scale_;
};

class RaycastVisitor {
 public:
  RaycastVisitor(Vec2 point, float scale, std::vector<Graphic*>& hits) : point_(point), scale_(scale), hits_(hits) {}

  // Alpha plays no part here, so a group faded to zero can still be hit while blocksRaycasts is
  // on.
  bool Enter(const CanvasGroup& group, WalkState&) const { return group.blocksRaycasts; }

  void Visit(Graphic& graphic, const UiPlacement& placed, const WalkState& state) {
    if (!graphic.raycastTarget || !state.clip.Contains(point_)) return;
    if (ToScreen(placed.canvasRect(), scale_).Contains(point_)) hits_.push_back(&graphic);
  }

  // Nothing to push, since Visit tests the point against the clip carried in WalkState.
  void PushClip(const Rect&) {}
  void PopClip() {}

 private:
  Vec2 point_;
  float scale_;
  std::vector<Graphic*>& hits_;
};

Rect ScreenBounds() { return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

}  // namespace

float Canvas::ScaleForScreen(int width, int height) {
  // The shorter side decides, so 1920x1080 and 1080x1920 get the same scale. The floor of 1 keeps
  // the scale above zero when the window has no size.
  return std::max(1, std::min(width, height)) / kReferenceShortSide;
}

float Canvas::scaleFactor() const { return ScaleForScreen(Screen::width(), Screen::height()); }

void Canvas::Awake() {
  // Asked before RequireRectTransform, since afterwards a rect is there either way. Only a canvas
  // that had none, and has no parent rect, is stretched; an existing layout is kept.
  const bool fresh = !gameObject()->GetComponent<RectTransform>();
  rectTransform_ = RequireRectTransform(gameObject());
  if (fresh && !rectTransform_->parentRect()) rectTransform_->Stretch();
}

void Canvas::OnEnable() {
  Registry().push_back(this);
  OverlayPass::Add(this);
}

void Canvas::OnDisable() {
  std::erase(Registry(), this);
  OverlayPass::Remove(this);
}

void Canvas::DrawOverlay(DrawContext& context) {
  DrawVisitor visitor(context, scratch_, scaleFactor());
  Walk(*rectTransform_, rectTransform_->placement(), {ScreenBounds(), 1}, scaleFactor(), visitor);
}

void Canvas::Raycast(Vec2 screen, std::vector<Graphic*>& hits) const {
  std::vector<Graphic*> found;
  RaycastVisitor visitor(screen, scaleFactor(), found);
  Walk(*rectTransform_, rectTransform_->placement(), {ScreenBounds(), 1}, scaleFactor(), visitor);
  // The walk finds graphics back to front, so they are appended in reverse, topmost first, behind
  // whatever hits already holds.
  hits.insert(hits.end(), found.rbegin(), found.rend());
}

std::vector<Canvas*> Canvas::TopmostFirst() {
  // Starting from the reverse of enable order, the stable sort leaves the later-enabled canvas
  // first among equals: A (5), B (0), C (0), enabled in that order, come out as A, C, B.
  std::vector<Canvas*> sorted(Registry().rbegin(), Registry().rend());
  std::stable_sort(sorted.begin(), sorted.end(), [](Canvas* a, Canvas* b) { return a->sortOrder > b->sortOrder; });
  return sorted;
}

}  // namespace engine
