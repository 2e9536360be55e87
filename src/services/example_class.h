#pragma once
#include "platform/core/math.h"
#include "platform/scene/component.h"

// Paints every vertex of its object's mesh (a canvas mesh or a world mesh)
// in one colour when it starts.
class ExampleClass : public engine::Component {
 public:
  engine::Color myColor = engine::Color::White();

 protected:
  void Start() override;
};
