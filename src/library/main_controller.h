#pragma once
#include <memory>
#include <string>
#include <vector>

#include "board/board_flow.h"
#include "controls/board_screen_parts.h"
#include "controls/completion_flow.h"
#include "controls/completion_parts.h"
#include "controls/screen_switcher.h"
#include "controls/tool_buttons.h"
#include "controls/tool_parts.h"
#include "library/catalogue_parts.h"
#include "library/catalogue_sync.h"
#include "library/footer_parts.h"
#include "library/footer_tabs.h"
#include "library/opened_picture.h"
#include "library/photo_pick.h"

#include "platform/scene/component.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
class Texture;
}  // namespace engine
class LibraryItem;

// The application controller: starts the game and holds what the screens
// share. The scene wires one record of objects per component that works on
// them (boardScreenParts, completionParts, ...); the work is done by one
// component per concern: the completion flow, the tool buttons and the switch
// between the two screens (controls), the catalogue, the footer and the
// photo pick (library). The game reaches the component it needs; the buttons
// the scene binds call the handlers here.
class MainController : public engine::Component {
 public:
  static inline MainController* inst = nullptr;
  // The flags live with the board, which reads them; these names delegate there.
  static inline bool& isReplay = BoardFlow::isReplay;  // the open challenge is being replayed
  static inline bool& isBrush = BoardTools::isBrush;   // the brush period is running
  static inline bool& isBomb = BoardTools::isBomb;     // a bomb is armed for the next cell tap
  static constexpr const char* MyKeyofPref = CatalogueParts::MyKeyofPref;

  // The scene's objects, one record per component that works on them.
  BoardScreenParts boardScreenParts;
  CompletionParts completionParts;
  ToolParts toolParts;
  CatalogueParts catalogueParts;
  FooterParts footerParts;

  LibraryItem* lItemBefore = nullptr;  // the tile that opened the picture; none from --open
  bool istToClearPP = false;           // delete every preference at each start
  // With istToClearPP, deletes every preference once per run. The scene calls
  // it as soon as the setting is known, before any part reads a preference;
  // Start calls it too, for a controller set up without the scene.
  void ClearPreferencesWhenAsked();
  float sizeofCll = 0;  // side of one library cell

  engine::RectTransform* homeCanvas = nullptr;  // its width decides the grid columns

  // Start-up panels.
  engine::GameObject* startPolicePanel = nullptr;
  engine::GameObject* privaPolicyAndRulesPanel = nullptr;
  engine::GameObject* policyPrivate = nullptr;
  engine::GameObject* rulesUsing = nullptr;
  // The privacy labels: link to the policy, title of the panels, link to the terms.
  std::vector<engine::Text*> textid;
  engine::Text* Infolog = nullptr;
  engine::GameObject* starsPanel = nullptr;

  // The components.
  CompletionFlow& completionFlow() { return completion_; }
  ToolButtons& toolButtons() { return tools_; }
  ScreenSwitcher& screenSwitcher() { return screens_; }
  CatalogueSync& catalogueSync() { return catalogue_; }
  FooterTabs& footerTabs() { return footer_; }
  PhotoPick& photoPick() { return photoPick_; }

  // The buttons of the completion dialog and its panels.
  void CloseCompleteDialog();
  void ShareCompleteGame();
  void SetSureToRestartPanel();
  void ReplayGame();
  void LoveGame();
  void HateGame();
  void RateUsTap();

  // The bonus tools' buttons.
  void SetBrushActive();
  void SetBombActive();
  void CloseBonusBombsPanel();
  void CloseBonusBombsPanelGetted();
  // Picks the main track.
  void ChoseGameMusic();

  // Hands a picture to the board and shows it. A pair the board cannot
  // build is logged and refused: the player stays where they were.
  bool OpenPicture(const std::string& name, std::shared_ptr<engine::Texture> color,
                   std::shared_ptr<engine::Texture> gray, LibraryItem* item);
  // The board screen's back button and the question before leaving a challenge.
  void OnMainBackClick();
  void SureToLeaveImage();
  void CloseWantToLeaveImagePanel();

  // The footer's buttons and the creations tab's.
  void OnTabClick(int tabIndex);
  void OnMakeButtonClick();
  void OnBackFromCreateScreen();

  // The library screen and its panels.
  void LayoutGrids();
  float gridsWidth = 0;  // the library width the grids were last laid out for; 0 before the first
  void OnLibraryItemClicked(LibraryItem* item);
  void AcceptPolice();
  void SetPrivaPolicyAndRulesPanel();
  void SetPrivatePolicy();
  void SetRulesUsing();
  void SetStarsPanel();
  void OpenMyUrl(const std::string& url);
  void CloseBanner();
  void OnBuiltInBannerTap();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Each component is given the records and components it works with. The
  // completion flow holds the picture as its BoardFlow, so the picture is
  // built first.
  ToolButtons tools_{*this, toolParts, boardScreenParts};
  OpenedPicture picture_{completion_, lItemBefore, boardScreenParts.chalengePanel};
  CompletionFlow completion_{*this, completionParts, boardScreenParts, tools_, picture_, [this] { ChoseGameMusic(); }};
  ScreenSwitcher screens_{boardScreenParts,
                          completionParts,
                          completion_,
                          picture_,
                          [this] { ChoseGameMusic(); },
                          [this] { footer_.DoTab(footerParts.thisTab); }};
  CatalogueSync catalogue_{*this, catalogueParts};
  FooterTabs footer_{*this, footerParts, catalogueParts, catalogue_, lItemBefore};
  PhotoPick photoPick_{footerParts};
  bool preferencesCleared_ = false;
  double lastDeltaTime_ = 0;  // time of the last music change
  int choseMusicId_ = 0;      // next main track, 0 to 2
};
