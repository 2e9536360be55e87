/*
 * Copies the leader's own active flag in LateUpdate, calling SetActive only when the two differ.
 */
#include "app/shown_with.h"

#include "platform/scene/game_object.h"

void ShownWith::LateUpdate() {
  if (!leader || !follower) return;
  if (follower->activeSelf() != leader->activeSelf()) follower->SetActive(leader->activeSelf());
}
