#pragma once

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// The bonus tools' buttons, countdowns and notices. Wired by the scene into
// the application controller's toolParts; the board screen's tool table
// names the fields each tool's row fills.
struct ToolParts {
  engine::Button* brushBttn = nullptr;
  engine::Text* brushTimerTxt = nullptr;
  engine::GameObject* brushIsActiveInfo = nullptr;
  engine::Button* bombBttn = nullptr;
  engine::Text* bombTimerTxt = nullptr;
  engine::GameObject* bombIsActiveInfo = nullptr;
  // The painting tip's reward and its follow-up.
  engine::GameObject* bonusBombsPanel = nullptr;
  engine::GameObject* bonusBombsGettedPanel = nullptr;
  // Seconds left on the countdowns the player sees.
  float brushTimer = 0;
  float bombTimer = 0;
};
