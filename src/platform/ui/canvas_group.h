#pragma once
#include "platform/scene/component.h"

namespace engine {

// Settings for a whole subtree: its alpha multiplies every graphic under it,
// `interactable` off makes the controls under it unpressable, and
// `blocksRaycasts` off lets pointers pass through it.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  // False when this or a group above `object` turns interaction off.
  static bool AllowsInteraction(const GameObject* object);

 protected:
  void Awake() override;
};

}  // namespace engine
