#pragma once
#include "platform/scene/component.h"

// The holder of the services that live for the whole run. Only the first one
// made is kept; a later one removes its own object.
class GameMaster : public engine::Component {
 public:
  static inline GameMaster* inst = nullptr;

 protected:
  void Awake() override;
  void OnDestroy() override;
};
