#pragma once
#include "platform/core/math.h"
#include "platform/rendering/sprite.h"
#include "platform/scene/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// A footer tab button: its icon and label show whether its tab is selected.
class LowestButton : public engine::Component {
 public:
  engine::Image* myImage = nullptr;
  engine::Text* myText = nullptr;
  engine::Sprite stateOn, stateOff;
  engine::Color colorBttnOn, colorBttnOff;

  void SetActive(bool active);
  // Selects the tab at this button's position among its siblings.
  void OnClick();
};
