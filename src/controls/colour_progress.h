#pragma once
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// How much of one palette colour is painted: a ring around the button's
// number that fills clockwise as its cells are painted, and, once only a
// few cells are left, their count on a badge, so the last stray cells are
// never a mystery. Updated with every painted cell at constant cost.
class ColourProgress : public engine::Component {
 public:
  // Below this many cells left, the count shows.
  static constexpr int kShowLeftBelow = 10;

  engine::Image* ring = nullptr;        // a filled image: the painted share over its faint track
  engine::Text* left = nullptr;         // the cells left
  engine::GameObject* badge = nullptr;  // carries `left`

  // The ring's fill for `painted` of `total` cells (0 for no cells).
  static float RingValue(int painted, int total);
  // Whether `remaining` cells show their count.
  static bool ShowsRemaining(int remaining) { return remaining > 0 && remaining < kShowLeftBelow; }

  void SetProgress(int painted, int total);
  // The ring takes the number's colour: white on a dark swatch, ink on a light one.
  void SetInk(engine::Color ink);
  float value() const { return value_; }
  // The parts were made after the progress was set: they show it now.
  void PartsMade();

 private:
  void ShowInk();
  void ShowLeft();

  float value_ = 0;
  int shownLeft_ = -1;
  engine::Color ink_;
  bool inkSet_ = false;
};
