#include "platform/rendering/draw_context.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<OverlayPass*>& Passes() {
  static std::vector<OverlayPass*> passes;
  return passes;
}
}  // namespace

void OverlayPass::Add(OverlayPass* pass) { Passes().push_back(pass); }
void OverlayPass::Remove(OverlayPass* pass) { std::erase(Passes(), pass); }

std::vector<OverlayPass*> OverlayPass::Sorted() {
  std::vector<OverlayPass*> sorted = Passes();
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](OverlayPass* a, OverlayPass* b) { return a->overlayOrder() < b->overlayOrder(); });
  return sorted;
}

}  // namespace engine
