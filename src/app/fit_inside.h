#pragma once
#include "platform/scene/component.h"

// Shrinks a panel that is taller or wider than its parent (a portrait
// dialog on a landscape screen) so it shows whole, keeping a margin.
class FitInside : public engine::Component {
 public:
  float margin = 48;  // canvas units on each side

 protected:
  void LateUpdate() override;
};
