/*
 * Finds the scroll view around a grid by climbing its parents, then tests the scroll offset first
 * and what lies under the pointer last. A missing or hidden grid, or one outside a scroll view,
 * disturbs nothing.
 */
#include "library/tile_arrival.h"

#include "platform/input/input.h"
#include "platform/loop/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace {

engine::ScrollRect* ListOf(const engine::GameObject* grid) {
  for (const engine::GameObject* o = grid; o; o = o->parent()) {
    if (auto* view = o->GetComponent<engine::ScrollRect>()) return view;
  }
  return nullptr;
}

bool Under(const engine::GameObject* object, const engine::GameObject* ancestor) {
  for (const engine::GameObject* o = object; o; o = o->parent()) {
    if (o == ancestor) return true;
  }
  return false;
}

}  // namespace

bool TileArrival::FrontWouldDisturb(const engine::GameObject* grid) {
  if (!grid || !grid->activeInHierarchy() || !engine::Engine::Exists()) return false;
  engine::ScrollRect* list = ListOf(grid);
  if (!list) return false;
  // Half a unit of slack lets a list resting almost at its top count as unscrolled.
  if (list->content && list->content->anchoredPosition.y > 0.5f) return true;
  const engine::InputState& input = engine::Engine::Get().input();
  const bool pointing = engine::Input::isMobilePlatform() ? input.touchCount() > 0 : input.mousePresent();
  if (!pointing) return false;
  for (engine::GameObject* hit : engine::EventSystem::RaycastAll(input.mousePosition())) {
    // A hit is usually a tile or something inside it, so its parents are searched for the list.
    if (Under(hit, list->gameObject())) return true;
  }
  return false;
}
