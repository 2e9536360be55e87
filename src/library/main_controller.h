#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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
#include "library/l_item.h"
#include "library/photo_pick.h"

#include "platform/loop/routine.h"
#include "platform/scene/component.h"
#include "services/saved_state.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
class Texture;
}  // namespace engine
class LibraryItem;

// The application controller: starts the game and holds what the screens
// share. Its fields are the scene's wiring, in one record per component that
// works on them (BoardScreenParts, CompletionParts, ...); the work is done by
// one component per concern, to which the methods here forward: the
// completion flow, the tool buttons and the switch between the two screens
// (controls), the catalogue and the footer (library).
class MainController : public engine::Component,
                       public BoardFlow,
                       public BoardScreenParts,
                       public CompletionParts,
                       public ToolParts,
                       public CatalogueParts,
                       public FooterParts {
 public:
  using Prefab = std::function<engine::GameObject*(engine::GameObject* parent)>;

  static inline MainController* inst = nullptr;
  // The flags live with the board, which reads them; these names delegate there.
  static inline bool& isReplay = BoardFlow::isReplay;  // the open challenge is being replayed
  static inline bool& isBrush = BoardTools::isBrush;   // the brush period is running
  static inline bool& isBomb = BoardTools::isBomb;     // a bomb is armed for the next cell tap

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

  // Called by the board: (0.3, false) at the last cell, (0, true) when it
  // opens a finished picture. Delegates to the completion flow.
  void OnComplete(float delay, bool canReplay) override;
  // The board's questions about the picture the player opened.
  bool OpenedFromTile() const override;
  bool PlayingChallenge() const override;
  int ChallengeSeconds() const override;
  std::string PlayedItemName() const override;
  void ShowChallengeStart() override;

  // Button handlers of the dialog and the panels; delegate to the completion flow.
  void CloseCompleteDialog();
  void ShareCompleteGame();
  void SetSureToRestartPanel();
  void ReplayGame();
  void SetRateUsPanel();
  void LoveGame();
  void HateGame();
  void RateUsTap();
  engine::Routine WinEffects();
  engine::Routine SSshare();

  // The bonus tools; delegate to the tool buttons.
  void OnPlayerGetIt();  // the first hold-and-drag painting gesture
  void SetBrushActive();
  void SetBombActive();
  void CloseBonusBombsPanel();
  void CloseBonusBombsPanelGetted();
  engine::Routine BrushTimer();
  engine::Routine BombTimer();
  engine::Routine ActiveBrushSub();
  engine::Routine ActiveBombSub();
  // Picks the main track.
  void ChoseGameMusic();

  // Hands a picture to the board and shows it. A pair the board cannot
  // build is logged and refused: the player stays where they were.
  bool OpenPicture(const std::string& name, std::shared_ptr<engine::Texture> color,
                   std::shared_ptr<engine::Texture> gray, LibraryItem* item);
  // Moving between the screens; delegate to the screen switch.
  void GotoMainScreen();
  void OnMainBackClick();
  void SureToLeaveImage();
  void CloseWantToLeaveImagePanel();

  // The catalogue; delegates to the catalogue sync.
  CatalogueSync& catalogue() { return catalogue_; }
  std::vector<LItem> GetLibraryObjs(std::string_view datas) const;
  std::vector<LItem> GetDownloadedObjs() const;
  std::optional<int> ChallengeOf(const std::string& name) const { return catalogue_.ChallengeOf(name); }
  void GetDataFromServer(const std::string& url);
  void AddObjToHome(const LItem& lObj, bool downoloadedIs);
  void PlaceLibrary();
  std::string StartAddress();
  std::vector<CatalogueSync::Playable> PlayablePictures() const { return catalogue_.PlayablePictures(); }
  LibraryItem* MakeTileFor(const CatalogueSync::Playable& picture) { return catalogue_.MakeTileFor(picture); }

  // Footer tabs, works and creations; delegate to the footer.
  void OnTabClick(int tabIndex);
  void SetFooterActive(int footerIndex);
  void DoTab(int tabIndex);
  void OnMyJobClick();
  void OnMakeTabClick();
  void OnMakeButtonClick();
  void PlayDaily();  // dailyPlayBttn: today's picture, as its tile opens it
  void OnBackFromCreateScreen();
  // The picture creator's photo: the gallery picker (maxSize -1: no limit of
  // its own), its answer, and a file dropped on the window.
  void PickImage(int maxSize);
  void OnImagePicked(const std::string& path, int maxSize);
  bool TakeDroppedPhoto(const std::string& path);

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
  ToolButtons tools_{*this, *this, *this};
  CompletionFlow completion_{*this, *this, *this, tools_, *this, [this] { ChoseGameMusic(); }};
  ScreenSwitcher screens_{*this, *this, completion_, *this, [this] { ChoseGameMusic(); }, [this] { DoTab(thisTab); }};
  CatalogueSync catalogue_{*this, *this};
  FooterTabs footer_{*this, *this, *this, catalogue_, lItemBefore};
  PhotoPick photoPick_{*this};
  // The open picture's challenge limit (0: the default) when it is a
  // challenge: known from the picture itself, wherever it was opened from.
  std::optional<int> openChallenge_;
  std::string openName_;
  bool preferencesCleared_ = false;
  double lastDeltaTime_ = 0;  // time of the last music change
  int choseMusicId_ = 0;      // next main track, 0 to 2
};
