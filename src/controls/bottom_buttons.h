#pragma once
#include <functional>
#include <vector>

#include "board/bot_information.h"
#include "board/palette_bar.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class ButtonId;
class ColourProgress;
class SnapScrollRect;

// The palette bar at the foot of the board: pages of numbered colour
// buttons in a snapping strip, and the marker framing the selected colour.
class BottomButtons : public engine::Component, public PaletteBar {
 public:
  using Template = std::function<engine::GameObject*(engine::GameObject* parent)>;

  // Set up in the scene.
  SnapScrollRect* myScrollView = nullptr;  // its content holds the pages
  Template myGrid;                         // a page: a rect with a fixed-column grid layout
  Template myNumberButton;                 // a button carrying ButtonId
  engine::Image* myScelection = nullptr;   // the selection marker
  engine::Color selectionDarkColor = engine::Color::Black();
  engine::Color selectionLightColor = engine::Color::White();

  // Given by the board before each build.
  std::vector<int> completeNumers;
  int selectedNumber = -1;  // -1: select nothing

  std::vector<engine::Color> myColors;  // colour number i + 1 at index i
  std::vector<ButtonId*> numMyButtons;  // likewise

  void LoadButtons(const std::vector<engine::Color>& cls, const BotInformation& inf);
  // Selects colour number buttonIndex + 1.
  void SetSelectionPosition(int buttonIndex) override;
  // Removes every page and button; the marker survives.
  void ResetVariables() override;

  // The board's view of the bar.
  void ShowColours(const std::vector<engine::Color>& colours, const BotInformation& layout, std::vector<int> done,
                   int selected) override;
  void NumberDone(int index) override;
  void HideSelection() override;
  void NumberProgress(int index, int painted, int total) override;
  // The progress ring of colour number index + 1; null without one.
  ColourProgress* ProgressOf(int index) const;

 protected:
  void OnEnable() override;

 private:
  std::vector<ColourProgress*> progress_;  // by button, as numMyButtons
};
