/*
 * Claims the shared pointer for the first component to wake and clears it when that one is
 * destroyed.
 */
#include "services/game_master.h"

#include "platform/scene/game_object.h"

void GameMaster::Awake() {
  if (inst && inst != this) {
    engine::GameObject::Destroy(gameObject());
    return;
  }
  inst = this;
}

// A rejected duplicate must leave the kept one registered.
void GameMaster::OnDestroy() {
  if (inst == this) inst = nullptr;
}
