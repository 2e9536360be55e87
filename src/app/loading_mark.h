#pragma once
#include <string>

#include "platform/ui/ui_builder.h"

namespace engine {
class GameObject;
}

// The spinning loading mark: an open ring drawn as one mesh, painted in one
// colour (ExampleClass) and turning (SubRotation). The start-up loading
// screen and the board's loading overlay show the same mark.
class LoadingMark {
 public:
  static engine::GameObject* Build(engine::GameObject* parent, const std::string& name, const engine::UiLayout& layout);
};
