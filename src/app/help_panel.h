#pragma once
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/component.h"

namespace engine {
class GameObject;
}

// The desktop's keys, listed in a small panel that ? or F1 opens and closes
// (Escape closes it too, like any dialog). Sits on an object that is always
// shown, so the keys work on every screen.
class HelpPanel : public engine::Component {
 public:
  engine::GameObject* panel = nullptr;

  // The keys and what they do, as the panel and the README list them; the
  // tools' lines come from the tool table.
  static const std::vector<std::pair<std::string_view, std::string_view>>& Keys();
  // Builds the hidden panel under `parent` and the component that opens it.
  static HelpPanel* Build(engine::GameObject* parent);

 protected:
  void Update() override;
};
