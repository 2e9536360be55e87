#include "platform/ui/canvas_group.h"

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace engine {

namespace {
// A UI object's rect transform comes first and keeps its companions found,
// so a button asking every frame walks its parents without a type search.
const CanvasGroup* GroupOn(const GameObject& object) {
  const auto& components = object.components();
  if (!components.empty()) {
    if (const auto* rect = dynamic_cast<const RectTransform*>(components.front().get())) return rect->canvasGroup();
  }
  return object.GetComponent<CanvasGroup>();
}
}  // namespace

void CanvasGroup::Awake() { RequireRectTransform(gameObject()); }

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  for (const GameObject* o = object; o; o = o->parent()) {
    const CanvasGroup* group = GroupOn(*o);
    if (group && group->enabled() && !group->interactable) return false;
  }
  return true;
}

}  // namespace engine
