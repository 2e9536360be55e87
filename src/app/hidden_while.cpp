/*
 * On each LateUpdate with the leader switched on, switches off the listed objects that are active,
 * and leaves them alone otherwise.
 */
#include "app/hidden_while.h"

#include "platform/scene/game_object.h"

void HiddenWhile::LateUpdate() {
  if (!leader || !leader->activeSelf()) return;
  for (engine::GameObject* object : hidden) {
    if (object && object->activeSelf()) object->SetActive(false);
  }
}
