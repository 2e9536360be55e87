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
  // Makes the parts a button shows (its swatch, number, ring, check mark)
  // under a button myNumberButton made, and wires them into it.
  using Look = std::function<void(ButtonId& button, ColourProgress* progress)>;

  // Set up in the scene.
  SnapScrollRect* myScrollView = nullptr;  // its content holds the pages
  Template myGrid;                         // a page: a rect with a fixed-column grid layout
  Template myNumberButton;                 // a button carrying ButtonId
  // Optional: a button's parts are then made when its page first comes into
  // view, so a palette of many colours costs the pages shown, not all of
  // them. Without it, myNumberButton makes whole buttons.
  Look myButtonLook;
  engine::Image* myScelection = nullptr;  // the selection marker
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
  int ColourInView() const override;
  void ShowPageOf(int index) override;
  // The progress ring of colour number index + 1; null without one.
  ColourProgress* ProgressOf(int index) const;

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void MakeLooksInView();
  void MakeLooks(int page);

  std::vector<ColourProgress*> progress_;  // by button, as numMyButtons
  int perPage_ = 1;
  std::vector<bool> pageLooks_;  // by page: its buttons' parts are made
  int pagesWithoutLooks_ = 0;
};
