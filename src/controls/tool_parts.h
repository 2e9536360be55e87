#pragma once

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// The bonus tools' buttons, countdowns and notices; absent until the tools
// arrive. Wired by the scene into the application controller, which holds
// them as its own fields.
struct ToolParts {
  engine::Button* brushBttn = nullptr;
  engine::Text* brushTimerTxt = nullptr;
  engine::GameObject* brushIsActiveInfo = nullptr;
  engine::Button* bombBttn = nullptr;
  engine::Text* bombTimerTxt = nullptr;
  engine::GameObject* bombIsActiveInfo = nullptr;
};
