#include "platform/ui/canvas_group.h"

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void CanvasGroup::Awake() { RequireRectTransform(gameObject()); }

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  for (const GameObject* o = object; o; o = o->parent()) {
    const auto* group = o->GetComponent<CanvasGroup>();
    if (group && group->enabled() && !group->interactable) return false;
  }
  return true;
}

}  // namespace engine
