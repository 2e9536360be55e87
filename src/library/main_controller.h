#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Texture;
}  // namespace engine
class LibraryItem;
class Side;

// The application controller: owns the board screen's panels, celebrates a
// finished picture (dialog, bursts, share, rate-us) and holds the state the
// other screens share.
class MainController : public engine::Component {
 public:
  using Prefab = std::function<engine::GameObject*(engine::GameObject* parent)>;

  static inline MainController* inst = nullptr;
  static inline bool isReplay = false;  // the open challenge is being replayed
  static inline bool isBrush = false;  // the brush period is running
  static inline bool isBomb = false;  // a bomb is armed for the next cell tap

  LibraryItem* lItemBefore = nullptr;  // the tile that opened the picture; none from --open
  std::string storePageAddress;

  // Screens: the start screen and the board screen's two parts.
  engine::GameObject* canvasOfHome = nullptr;
  engine::GameObject* canvasContentOfMain = nullptr;
  engine::GameObject* mainScreenItems = nullptr;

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
  void OnComplete(float delay, bool canReplay);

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
  void OnPlayerGetIt();
  // Picks the main track.
  void ChoseGameMusic();

  // Hands a picture to the board and shows it. A pair the board cannot
  // build is logged and refused: the player stays where they were.
  bool OpenPicture(const std::string& name, std::shared_ptr<engine::Texture> color,
                   std::shared_ptr<engine::Texture> gray, LibraryItem* item);
  // Shows the board screen with the picture StateOfGame hands over.
  void GotoMainScreen();
  // The board screen's back button: save, clear the board, back to the start.
  void OnMainBackClick();

  engine::Routine WinEffects();
  engine::Routine SSshare();

  static constexpr const char* kShareFileName = "screenshot.png";
  static constexpr int kBursts = 20;
  static constexpr float kBurstInterval = 0.5f;
  static constexpr float kBurstLife = 2.0f;
  static constexpr float kSlideSeconds = 0.3f;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowCompleteDialog(bool canReplay);
  void CentreCamera();
  double lastDeltaTime_ = 0;  // time of the last music change
  int choseMusicId_ = 0;  // next main track, 0 to 2
};
