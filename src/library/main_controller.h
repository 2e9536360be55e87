#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_flow.h"
#include "board/board_tools.h"
#include "library/l_item.h"

#include "platform/component.h"
#include "platform/routine.h"

namespace engine {
class Button;
class GameObject;
class GridLayoutGroup;
class Image;
class RectTransform;
class Text;
class Texture;
}  // namespace engine
class LibraryItem;
class LowestButton;
class Side;

// The application controller: starts the game, builds the library from the
// built-in pictures and the catalogue, switches the footer tabs and the two
// screens, celebrates a finished picture (dialog, bursts, share, rate-us) and
// holds the state the other screens share.
class MainController : public engine::Component, public BoardFlow, public BoardTools {
 public:
  using Prefab = std::function<engine::GameObject*(engine::GameObject* parent)>;

  static inline MainController* inst = nullptr;
  // The flags live with the board, which reads them; these names delegate there.
  static inline bool& isReplay = BoardFlow::isReplay;  // the open challenge is being replayed
  static inline bool& isBrush = BoardTools::isBrush;  // the brush period is running
  static inline bool& isBomb = BoardTools::isBomb;  // a bomb is armed for the next cell tap

  static constexpr const char* MyKeyofPref = "library_items";
  static constexpr int kTabs = 4;

  LibraryItem* lItemBefore = nullptr;  // the tile that opened the picture; none from --open
  std::string storePageAddress;
  bool istToClearPP = false;  // delete every preference at each start
  // With istToClearPP, deletes every preference once per run. The scene calls
  // it as soon as the setting is known, before any part reads a preference;
  // Start calls it too, for a controller set up without the scene.
  void ClearPreferencesWhenAsked();
  float sizeofCll = 0;  // side of one library cell
  int thisTab = 0;  // the footer tab the board returns to

  // Screens: the library screen and the board screen's two parts.
  engine::RectTransform* homeCanvas = nullptr;  // its width decides the grid columns
  engine::GameObject* canvasOfHome = nullptr;
  engine::GameObject* canvasContentOfMain = nullptr;
  engine::GameObject* mainScreenItems = nullptr;

  // Footer: button and view of each tab; tab 2 cannot be selected.
  std::array<LowestButton*, kTabs> downButtons{};
  std::array<engine::GameObject*, kTabs> tabsView{};

  // The library pages, in page order (see PageGrids).
  engine::GridLayoutGroup* contentLayout = nullptr;  // 0 popular
  engine::GridLayoutGroup* contentLayoutNew = nullptr;  // 1 new, and unknown categories
  engine::GridLayoutGroup* contentLayoutThree = nullptr;  // 2 easy
  engine::GridLayoutGroup* contentLayoutFore = nullptr;  // 3 world
  engine::GridLayoutGroup* contentLayoutFive = nullptr;  // 4 food
  engine::GridLayoutGroup* contentLayoutSix = nullptr;  // 5 animals
  engine::GridLayoutGroup* contentLayoutSeven = nullptr;  // 6 nature
  engine::GridLayoutGroup* contentLayoutEight = nullptr;  // 7 halloween
  engine::GridLayoutGroup* contentLayoutNine = nullptr;  // 8 new year
  engine::GridLayoutGroup* contentLayoutTen = nullptr;  // 9 bonus, built-in pictures only
  engine::GridLayoutGroup* contentLayoutEleven = nullptr;  // 10 challenges
  std::array<engine::GridLayoutGroup*, 11> PageGrids() const;

  Prefab tileTemplate;  // makes one LibraryItem under parent
  engine::GameObject* downloadObjsTr = nullptr;  // fetched tiles waiting for their images: active, not drawn
  std::vector<std::string> allObjs;  // every name placed this run, in order

  // Built-in picture i: colour image, grey image, name, challenge flag.
  std::vector<std::shared_ptr<engine::Texture>> coloredSprites;
  std::vector<std::shared_ptr<engine::Texture>> noColoredSprites;
  std::vector<std::string> builtInNames;
  std::vector<bool> toChallenge;  // may be shorter: missing reads as false

  // Works and creations.
  engine::GridLayoutGroup* myJobGridLayout = nullptr;
  engine::GameObject* noJobs = nullptr;
  engine::GridLayoutGroup* createTabGridLayout = nullptr;  // child 0 is the creator button
  engine::GameObject* createListObjs = nullptr;
  engine::GameObject* makeScreen = nullptr;

  // Start-up panels and the offline banner.
  engine::GameObject* startPolicePanel = nullptr;
  engine::GameObject* privaPolicyAndRulesPanel = nullptr;
  engine::GameObject* policyPrivate = nullptr;
  engine::GameObject* rulesUsing = nullptr;
  // The privacy labels: link to the policy, title of the panels, link to the terms.
  std::vector<engine::Text*> textid;
  engine::Text* Infolog = nullptr;
  engine::GameObject* starsPanel = nullptr;
  engine::GameObject* builtInBanner = nullptr;
  float timeToBanner = 75;  // offline seconds left before the banner is due
  bool isItTimeToBanner = false;

  // Leaving an unfinished challenge asks first.
  engine::GameObject* wanttoLeaveImagePanel = nullptr;
  bool sureLeave = false;

  // The completion dialog.
  engine::GameObject* endDialog = nullptr;
  engine::GameObject* overlOfDialog = nullptr;
  engine::GameObject* endInTr = nullptr;  // shown position
  engine::GameObject* endOutTr = nullptr;  // hidden position, off screen
  engine::Image* photo = nullptr;  // shows the finished picture
  engine::GameObject* shareBttn = nullptr;  // share only: a fresh completion
  engine::GameObject* shareAndReplay = nullptr;  // share and restart: opened finished
  engine::GameObject* sureToRestartPanel = nullptr;
  engine::GameObject* congratsTxtObj = nullptr;  // the challenge line
  Prefab winEff;  // one particle burst
  // Where the open picture's bursts live: drawn at one fixed scale over the
  // board, whatever its zoom, and emptied when the picture is left.
  engine::GameObject* winEffHolder = nullptr;

  engine::GameObject* rateUsPanel = nullptr;
  engine::GameObject* lovePanel = nullptr;
  engine::GameObject* hatePanel = nullptr;

  // The board screen.
  engine::GameObject* botButtns = nullptr;  // palette bar and tools
  engine::GameObject* backBttn = nullptr;
  engine::GameObject* cam = nullptr;  // carries MainCamera
  engine::GameObject* mySlider = nullptr;  // zoom slider without touch
  engine::GameObject* chalengePanel = nullptr;
  engine::GameObject* tutorialCanvas = nullptr;  // the painting tip
  engine::GameObject* loadingInfo = nullptr;
  Side* side = nullptr;

  // The bonus tools; absent until the tools arrive.
  engine::Button* brushBttn = nullptr;
  engine::Text* brushTimerTxt = nullptr;
  engine::GameObject* brushIsActiveInfo = nullptr;
  engine::Button* bombBttn = nullptr;
  engine::Text* bombTimerTxt = nullptr;
  engine::GameObject* bombIsActiveInfo = nullptr;

  // Called by the board: (0.3, false) at the last cell, (0, true) when it
  // opens a finished picture.
  void OnComplete(float delay, bool canReplay) override;
  // The board's questions about the picture the player opened.
  bool OpenedFromTile() const override;
  bool PlayingChallenge() const override;
  std::string PlayedItemName() const override;
  void ShowChallengeStart() override;

  // Button handlers of the dialog and the panels.
  void CloseCompleteDialog();
  void ShareCompleteGame();
  void SetSureToRestartPanel();
  void ReplayGame();
  void SetRateUsPanel();
  void LoveGame();
  void HateGame();
  void RateUsTap();

  // The first hold-and-drag painting gesture.
  void OnPlayerGetIt() override;
  // What the board's cells tell the tools.
  void CellPainted() override;
  void BombDropped() override;
  // Picks the main track.
  void ChoseGameMusic();

  // Hands a picture to the board and shows it. A pair the board cannot
  // build is logged and refused: the player stays where they were.
  bool OpenPicture(const std::string& name, std::shared_ptr<engine::Texture> color,
                   std::shared_ptr<engine::Texture> gray, LibraryItem* item);
  // Shows the board screen with the picture StateOfGame hands over.
  void GotoMainScreen();
  // The board screen's back button: save, clear the board, back to the tab.
  void OnMainBackClick();
  void SureToLeaveImage();
  void CloseWantToLeaveImagePanel();

  // The catalogue.
  std::vector<LItem> GetLibraryObjs(std::string_view datas) const;
  std::vector<LItem> GetDownloadedObjs() const;
  void GetDataFromServer(const std::string& url);
  void AddObjToHome(const LItem& lObj, bool downoloadedIs);
  // The built-in pictures, then the cached catalogue.
  void PlaceLibrary();
  // The address the start fetches, by the "open" counter.
  std::string StartAddress();
  double catalogueTimeoutSeconds = 20;  // a store that does not answer is given up after this

  // Footer tabs and the library screen.
  void OnTabClick(int tabIndex);
  void SetFooterActive(int footerIndex);
  void DoTab(int tabIndex);
  void LayoutGrids();
  void OnLibraryItemClicked(LibraryItem* item);
  void AcceptPolice();
  void SetPrivaPolicyAndRulesPanel();
  void SetPrivatePolicy();
  void SetRulesUsing();
  void SetStarsPanel();
  void OpenMyUrl(const std::string& url);
  void CloseBanner();
  void OnBuiltInBannerTap();

  // Works and creations.
  void OnMyJobClick();
  void OnMakeTabClick();
  void OnMakeButtonClick();
  void OnBackFromCreateScreen();

  engine::Routine WinEffects();
  engine::Routine SSshare();

  static constexpr const char* kShareFileName = "screenshot.png";
  static constexpr int kBursts = 20;
  static constexpr float kBurstInterval = 0.5f;
  static constexpr float kBurstLife = 2.0f;
  static constexpr float kSlideSeconds = 0.3f;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine FetchCatalogue(std::string url);
  // The hidden object new tiles are made under, so that their set-up waits
  // until their fields are filled in and they are moved into a grid.
  engine::GameObject* TileStand();
  // A fresh tile on the hidden stand, to be filled in and then put in place;
  // nullptr, logged, when the template makes none.
  LibraryItem* MakeTile();
  // A works or creations tile; false, logged, for a name that cannot be a file name.
  bool AddTile(engine::GridLayoutGroup* grid, const std::string& name, std::shared_ptr<engine::Texture> color,
               std::shared_ptr<engine::Texture> gray);
  // Moves a tile from the stand into `parent`, at the front or the end.
  static void PutTile(engine::GameObject* tile, engine::GameObject* parent, bool atFront);
  void ShowCompleteDialog(bool canReplay);
  // Owner of the open picture's delayed steps and routines: the board, which
  // is switched off when the player leaves.
  engine::Component* PictureOwner();
  void ClearBursts();
  void CentreCamera();
  bool preferencesCleared_ = false;
  double lastDeltaTime_ = 0;  // time of the last music change
  int choseMusicId_ = 0;  // next main track, 0 to 2
};
