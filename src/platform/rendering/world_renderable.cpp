#include "platform/rendering/world_renderable.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<WorldRenderable*>& Registry() {
  static std::vector<WorldRenderable*> all;
  return all;
}
}  // namespace

const std::vector<WorldRenderable*>& WorldRenderable::All() { return Registry(); }
void WorldRenderable::OnEnable() { Registry().push_back(this); }
void WorldRenderable::OnDisable() { std::erase(Registry(), this); }

}  // namespace engine
