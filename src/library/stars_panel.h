#pragma once
#include "platform/scene/component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The level panel opened from the library's stars button: repeats the level
// display's level and percentage with a row of level marks.
class StarsPanel : public engine::Component {
 public:
  engine::Text* level = nullptr;
  engine::Text* percents = nullptr;
  engine::Text* dynamicLevel = nullptr;
  engine::Text* dynamicPercents = nullptr;
  engine::GameObject* playerIm = nullptr;  // child i is the mark of level i

 protected:
  void OnEnable() override;
};
