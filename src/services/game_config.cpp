/*
 * Registers the component that woke last as the shared instance until it is destroyed.
 */
#include "services/game_config.h"

void GameConfig::Awake() { instance = this; }

void GameConfig::OnDestroy() {
  if (instance == this) instance = nullptr;
}
