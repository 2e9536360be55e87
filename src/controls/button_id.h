#pragma once
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace engine {
class Animator;
class Button;
class Image;
class Text;
}  // namespace engine
class BottomButtons;

// One colour of the palette bar: a tinted swatch with its number, pressed to
// select the colour, showing a check mark once every cell of it is painted.
class ButtonId : public engine::Component {
 public:
  // Parts of the button template.
  engine::Button* button = nullptr;
  engine::Image* image = nullptr;  // the swatch, tinted with the colour
  engine::Text* textId = nullptr;
  engine::Image* image_checked = nullptr;  // hidden until the number is done
  engine::Image* symbol = nullptr;         // the number's shape, shown with symbols on
  engine::Animator* animator = nullptr;    // plays "done"

  int iD = 0;  // colour number, from 1
  BottomButtons* botB = nullptr;
  bool doneIs = false;
  engine::Color myColor;

  void SetColor(engine::Color other_color);
  void OnClick();
  void DrawingDone();
  // The parts were made after the button (its look, when its page first
  // came into view): they show its colour, number and done state now.
  void PartsMade();

  // Grey level below 0.5.
  static bool IsDark(engine::Color color);

 protected:
  void Start() override;

 private:
  void ShowParts();

  bool started_ = false;
  bool pressBound_ = false;
};
