#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/board_labels.h"
#include "board/board_progress.h"
#include "board/board_view.h"
#include "board/bot_information.h"
#include "board/cell_effects.h"
#include "board/cell_finder.h"
#include "board/cell_grid.h"
#include "board/tab_input.h"
#include "board/tile_layers.h"
#include "board/unpainted_tabs.h"
#include "platform/core/math.h"
#include "platform/rendering/mesh.h"
#include "platform/scene/component.h"

namespace engine {
class AudioSource;
class Camera;
class Collider2D;
class GameObject;
class Mesh;
class RectTransform;
class Slider;
class Text;
class Texture;
}  // namespace engine
class BoardCamera;
class ChallengeClock;
class PaletteBar;
class Tab;
class TabPooler;

// The colouring board: turns the picture StateOfGame hands over into a grid
// of cells drawn as quads of four vertex-coloured layers, paints them, keeps
// the highlight and the labels in step with the zoom, and saves progress.
// Becomes active (Activate) each time its object is switched on. It holds
// the board's fields and answers for the board; the work of each concern is
// a part it holds: CellScan (the images into cells), CellGrid (where the
// cells lie), TileLayers (the layers, highlight, marks and cover),
// BoardLabels, BoardView (the camera's framing and zoom), CellEffects,
// BoardProgress (the store), TabInput (the gesture) and ChallengeClock.
class Side : public engine::Component {
 public:
  using Prefab = std::function<engine::GameObject*(engine::GameObject* parent)>;

  static inline Side* inst = nullptr;

  // Set up in the scene.
  std::shared_ptr<const engine::Texture> myMat;     // layers' texture; none draws vertex colours
  engine::Color behindCol{0.78f, 0.78f, 0.78f, 1};  // lines between unpainted cells
  engine::Camera* mCam = nullptr;
  engine::Camera* fCam = nullptr;                // kept at mCam's size
  BoardCamera* myMcam = nullptr;                 // the camera controller (MainCamera)
  engine::Slider* mySlider = nullptr;            // zoom without touch
  PaletteBar* botDownButts = nullptr;            // the palette bar (BottomButtons)
  engine::GameObject* handlForEvents = nullptr;  // the event surface
  TabPooler* tabPooler = nullptr;
  engine::GameObject* finishedArt = nullptr;  // carries a SpriteRenderer
  engine::RectTransform* myMainCanv = nullptr;
  engine::RectTransform* topRectTr = nullptr;
  Prefab touchEff;                           // played on a painted cell (see CellEffects::PlayTouch)
  engine::AudioSource* drawSound = nullptr;  // the paint sound
  std::function<void()> onMarkedWrong;       // told of every error mark made or renewed
  engine::GameObject* loading = nullptr;
  float markedCMyOrthographicScale = 2.6f;  // labels only below this camera size
  float myMinOrthographicScale = 0.8f;      // closest zoom

  // The challenge clock.
  engine::Text* timerTxt = nullptr;
  engine::GameObject* timerPanel = nullptr;
  engine::GameObject* timeIsOverPanel = nullptr;
  engine::Text* timeToCompleteInfoTxt = nullptr;
  engine::Text* timeToCompleteInfoFailedTxt = nullptr;
  int timer = 0;
  int startTimerTime = 0;
  std::vector<engine::GameObject*> clockHolds;  // the clock waits while one of these is shown
  // The count of a run, one tick a second (ChallengeClock keeps it).
  engine::Routine TimerCounter();
  ChallengeClock& challengeClock() const { return *clock_; }

  // Per picture.
  std::shared_ptr<engine::Texture> colorTexImage;
  std::shared_ptr<engine::Texture> noColorTexImage;
  int scaleSize = 0;
  float sideSize = 0;
  std::vector<Tab*> tabs;                 // by cell index
  std::vector<engine::Color> colorsList;  // colour number n at n - 1
  std::map<int, int> numTabs;             // colour number -> unpainted cells
  std::vector<Tab*> drawedTabs;           // in painting order
  CellFinder unpaintedByNumber;           // the hint's lookup, and each number's counts
  UnpaintedTabs noDrawedTabs{tabs};       // by cell index
  std::vector<Tab*> beHighlightsTab;      // any order: a painted cell's place goes to the last
  std::vector<Tab*> failTabs;             // in marking order
  std::vector<uint8_t> tabStatus;         // by cell index: 1 painted; may run past the cells
  std::string myPrefKeyProgress;
  std::string objStatusPrefKey;
  std::vector<std::string> myJobItem;
  bool hasTabDrawed = false;
  bool isGameDone = false;
  float zoom = -1;
  float myMinX = 0, myMaxX = 0, myMinY = 0, myMaxY = 0;
  float maxMyOrthographicScale = 1;
  float oldVibrateTime = -2147483648.f;

  engine::GameObject* mainObj = nullptr;
  std::shared_ptr<engine::Mesh> bestMesh;
  engine::GameObject* coveredObj = nullptr;
  std::shared_ptr<engine::Mesh> coveredMyMesh;
  engine::GameObject* highlightItem = nullptr;
  std::shared_ptr<engine::Mesh> hLtheMesh;
  engine::GameObject* failObject = nullptr;
  std::shared_ptr<engine::Mesh> failMesh;
  engine::GameObject* linesObj = nullptr;  // the lines between cells (GridLinesRenderer)

  // Building and tearing down.
  void Activate();
  void LoadNotDoneGame();
  void LoadDoneGame();
  // The screen changed size with a picture open: the palette and the whole
  // view are laid out as opening the picture at this size would, and the
  // zoom keeps its place between the whole view and the closest.
  void Relayout();
  engine::GameObject* MakeMeshObject();
  void AddUndrawedTab(Tab* tab);
  std::vector<int> GetCompletePainting() const;
  int GetSelectedNumber() const;
  BotInformation GetBottomState() const;
  bool GameDoneIs() const { return isGameDone; }
  // The closest camera size for this picture: the scene's closest zoom, but
  // never more than half the whole view, so that a picture that fits the
  // screen closer than that (under 18 cells a side in portrait) still zooms
  // in, and zooming in never takes the view further out.
  float ClosestOrthographicScale() const { return view_.Closest(); }
  // The camera size at zoom `level` (0 the whole picture, 1 the closest
  // view) and back: each step of the level zooms by the same factor, so
  // the numbers are as many wheel steps away on a large picture as on a
  // small one's whole range.
  float SizeAtZoom(float level) const { return view_.SizeAtZoom(level); }
  float ZoomOfSize(float size) const { return view_.ZoomOfSize(size); }
  void ResetVariables();

  // Painting.
  void DrawTab(Tab* tile);
  void DrawFailTab(Tab* tab);
  void UpdateFailMesh();
  void CompletePainting(int index);
  void DoPaintTile(engine::Mesh& mesh, int index, engine::Color color);
  void OnUpdateVirables(float value);
  void VibrateOnFail();

  // Highlighting and labels.
  void Highlighting(int nm);
  void UnHighlighting(Tab* tab);
  void UpdateTheHlightMesh();
  void UpdateNotDrawedTabs();
  void ZoomGoToUpdate();

  // Progress.
  void SaveProgress();
  void DeleteProgress();
  void SaveDrawingImage();
  void UpdateMyJob();
  // The finished picture's cells, all unpainted, for its replay (a picture
  // opened finished shows its image, not cells); false when it has none.
  bool BuildCellsForReplay();

  // The gesture and the cells' places, for the cells and the stamps
  // (see TabInput and CellGrid).
  void HoldStarted(Tab* tab) { input_->HoldStarted(tab); }
  bool Holding() const { return input_->Holding(); }
  Tab* TabAt(engine::Vec2 world) const { return grid_.TabAt(world); }
  std::vector<Tab*> TabsAlong(engine::Vec2 fromWorld, engine::Vec2 toWorld) const {
    return grid_.TabsAlong(fromWorld, toWorld);
  }
  void TabSwitched(const Tab& tab) { grid_.TabSwitched(tab); }
  std::vector<Tab*> TabsTouching(const engine::Collider2D& area) const { return grid_.TabsTouching(area); }
  // A copy of prefab at the cell, kept with the board; null without a prefab.
  engine::GameObject* SpawnAt(const Prefab& prefab, const Tab* tab) { return effects_.SpawnAt(prefab, tab); }

  static constexpr float kHoldSeconds = 0.3f;
  static constexpr float kFinishedPixelsPerUnit = 100;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  // The steps of Activate.
  void SetUpClock();
  void ClearLook();
  void StartEmpty();
  bool TakePicture();
  void ReadCompletion();
  void ShowFinished();
  void OfferOrRunChallenge();

  TabPooler* Pool();
  // The cells of the picture's images, in their layers and labels.
  void BuildCells();
  void PlaceBoard();
  void Complete();
  void RevealArtwork();
  void ForgetGesture();
  void ApplyZoomCheck();
  void HideLoadingOnce();
  void ShowNumberProgress(int number);

  CellGrid grid_{tabs};
  TileLayers layers_{*this};
  BoardLabels labels_;
  BoardView view_{*this};
  CellEffects effects_;
  BoardProgress progress_{*this};
  TabInput* input_ = nullptr;
  ChallengeClock* clock_ = nullptr;
  std::function<void()> winSound_;  // one task for every completion
  bool loadingChecked_ = false;
  bool built_ = false;  // a picture is on the board until ResetVariables
};
