#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/board_texels.h"
#include "board/bot_information.h"
#include "board/cell_finder.h"
#include "board/cell_index.h"
#include "board/number_labels.h"
#include "board/paint_order.h"
#include "board/unpainted_tabs.h"
#include "platform/core/math.h"
#include "platform/rendering/mesh.h"
#include "platform/scene/component.h"

namespace engine {
class AudioSource;
class Camera;
class Collider2D;
class GameObject;
class GridCollider2D;
class Mesh;
class ParticleSystem;
class RectTransform;
class Slider;
class Text;
class Texture;
}  // namespace engine
class BoardCamera;
class CellSymbols;
class ChallengeClock;
class PaletteBar;
class Tab;
class TabInput;
class TabPooler;

// The colouring board: turns the picture StateOfGame hands over into a grid
// of cells drawn as quads of four vertex-coloured layers, paints them, keeps
// the highlight and the labels in step with the zoom, and saves progress.
// Becomes active (Activate) each time its object is switched on.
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
  Prefab touchEff;                           // played on a painted cell (see PlayTouchEffect)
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
  float ClosestOrthographicScale() const;
  // The camera size at zoom `level` (0 the whole picture, 1 the closest
  // view) and back: each step of the level zooms by the same factor, so
  // the numbers are as many wheel steps away on a large picture as on a
  // small one's whole range.
  float SizeAtZoom(float level) const;
  float ZoomOfSize(float size) const;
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

  // A held press to watch until the pointer lets go (see Tab).
  void HoldStarted(Tab* tab);
  // A press on a cell is held in the gesture going on.
  bool Holding() const;
  // The cell at a world point, or null; switched off or not.
  Tab* TabAt(engine::Vec2 world) const;
  // The live cells a straight move from one world point to another passes,
  // in order, without the cell it starts on.
  std::vector<Tab*> TabsAlong(engine::Vec2 fromWorld, engine::Vec2 toWorld) const;
  // A cell was switched on or off: it takes pointer events only while on.
  void TabSwitched(const Tab& tab);
  // The live cells a trigger area overlaps, found through the grid.
  std::vector<Tab*> TabsTouching(const engine::Collider2D& area) const;
  // A copy of prefab at the cell, kept with the board; null without a prefab.
  engine::GameObject* SpawnAt(const Prefab& prefab, const Tab* tab);

  static constexpr float kHoldSeconds = 0.3f;
  static constexpr float kCoverK = 0.95f;
  static constexpr float kFinishedPixelsPerUnit = 100;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  struct Effect {
    engine::GameObject* object;
    double until;
  };

  // The Main and Cover layers' quads, made by the scan.
  struct Layer {
    std::shared_ptr<const std::vector<engine::Mesh::Cell>> cells;  // one list for both layers
    float scale = 1;                                               // quad side over cell side
    std::vector<engine::Color32> colours;                          // one per quad
    engine::Rect bounds;                                           // of the quads, found by the scan
  };
  struct CellLayers {
    Layer main, cover;
  };

  TabPooler* Pool();
  void ScanCells(CellLayers& layers);
  void BuildLayers(CellLayers layers);
  // A layer object named `name` showing `layer`, at drawing order `order`.
  engine::GameObject* LayerObject(const char* name, Layer layer, int order);
  // Camera size and margins for the layout; answers the lower margin factor.
  float FitCamera(const BotInformation& layout);
  void Complete();
  void RevealArtwork();
  void ForgetGesture();
  void ApplyZoomCheck();
  void ReleaseHolds();
  void ExpireEffects();
  // The touch effect at a painted cell. A prefab carrying particles is made
  // once and then moved and thrown again (its particles live in the world,
  // so earlier puffs play on): no object is made per painted cell.
  void PlayTouchEffect(const Tab* tab);
  void HideLoadingOnce();
  void ShowNumberProgress(int number);

  std::string pictureName_;        // the picture built, for the saves
  PaintOrder::Writer paintOrder_;  // drawedTabs' key, grown save by save
  CellIndex cellAt_;               // the cell index at each position, -1 for none
  // By cell index: the cell's place in beHighlightsTab, -1 for none.
  std::vector<int32_t> highlightSlot_;
  // By place in beHighlightsTab: that cell's quad in the Highlight layer.
  std::vector<int32_t> highlightQuads_;
  BoardTexels texels_;  // the layers drawn from textures when zoomed far out
  // The zoom (0 to 1) the unpainted cells' cover colours show; none before a scan.
  std::optional<float> coverFade_;
  engine::GridCollider2D* grid_ = nullptr;
  TabInput* input_ = nullptr;
  NumberLabels* labels_ = nullptr;
  CellSymbols* symbols_ = nullptr;  // behind the labels, with symbols on
  engine::GameObject* spawnPoint_ = nullptr;
  std::vector<Tab*> held_;
  std::vector<Effect> effects_;
  engine::ParticleSystem* touchPuff_ = nullptr;  // the kept touch effect, with its object a child of the board
  int touchPuffCount_ = 0;                       // the particles a puff throws
  std::function<void()> winSound_;               // one task for every completion
  ChallengeClock* clock_ = nullptr;
  bool loadingChecked_ = false;
  bool built_ = false;               // a picture is on the board until ResetVariables
  std::optional<bool> labelsShown_;  // what the unpainted cells' labels show
};
