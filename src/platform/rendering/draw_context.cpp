/*
 * Supplies the two-triangle default for drawing a textured rectangle and keeps the list of overlay
 * passes. Passes are held as plain pointers, so one must be removed before it is destroyed.
 * Sorted() hands out a copy, which later calls to Add and Remove leave untouched.
 */
#include "platform/rendering/draw_context.h"

#include <algorithm>

namespace engine {

void DrawContext::DrawTexturedRect(const Texture* texture, const Rect& r, Color tint) {
  // Texture rows are stored top first: v = 0 is the rectangle's top edge.
  const DrawVertex corners[4] = {{{r.x, r.y}, tint, {0, 1}},
                                 {{r.x, r.yMax()}, tint, {0, 0}},
                                 {{r.xMax(), r.yMax()}, tint, {1, 0}},
                                 {{r.xMax(), r.y}, tint, {1, 1}}};
  // Both triangles run counter-clockwise with y up and share the diagonal from bottom-right to
  // top-left.
  static constexpr int kQuad[6] = {0, 3, 1, 3, 2, 1};
  DrawTriangles(texture, corners, kQuad);
}
namespace {
std::vector<OverlayPass*>& Passes() {
  static std::vector<OverlayPass*> passes;
  return passes;
}
}  // namespace

void OverlayPass::Add(OverlayPass* pass) { Passes().push_back(pass); }
void OverlayPass::Remove(OverlayPass* pass) { std::erase(Passes(), pass); }

// Passes of equal order stay in the order they were added.
std::vector<OverlayPass*> OverlayPass::Sorted() {
  std::vector<OverlayPass*> sorted = Passes();
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](OverlayPass* a, OverlayPass* b) { return a->overlayOrder() < b->overlayOrder(); });
  return sorted;
}

}  // namespace engine
