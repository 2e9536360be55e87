#pragma once
#include "platform/scene/component.h"

namespace engine {
class GameObject;
}

// The finished-picture view: the first time it shows, it clears the board's
// chrome away and frames the whole picture.
class CompletedArtSc : public engine::Component {
 public:
  engine::GameObject* cam = nullptr;  // carries MainCamera
  engine::GameObject* loadingCanvas = nullptr;
  engine::GameObject* botButtns = nullptr;
  engine::GameObject* newText = nullptr;
  engine::GameObject* oldText = nullptr;

 protected:
  void OnEnable() override;

 private:
  bool setUp_ = false;
};
