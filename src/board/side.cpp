#include "board/side.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "board/board_camera.h"
#include "board/board_flow.h"
#include "board/board_tools.h"
#include "board/cell_symbols.h"
#include "board/challenge_clock.h"
#include "board/color_bomb.h"
#include "board/colour_numbers.h"
#include "board/drawing_image.h"
#include "board/error_mark_look.h"
#include "board/number_labels.h"
#include "board/paint_order.h"
#include "board/palette_bar.h"
#include "board/picture_pair.h"
#include "board/pixel_channels.h"
#include "board/progress_string.h"
#include "board/tab.h"
#include "board/tab_input.h"
#include "board/tab_pooler.h"
#include "board/tile_quads.h"
#include "board/unpainted_look.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/device/vibration.h"
#include "platform/images/texture.h"
#include "platform/input/input.h"
#include "platform/loop/time.h"
#include "platform/loop/tween.h"
#include "platform/physics/grid_collider_2d.h"
#include "platform/rendering/camera.h"
#include "platform/rendering/grid_lines_renderer.h"
#include "platform/rendering/mesh.h"
#include "platform/rendering/mesh_renderer.h"
#include "platform/rendering/particle_system.h"
#include "platform/rendering/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "services/c_utils.h"
#include "services/play_options.h"
#include "services/save_warning.h"
#include "services/saved_state.h"
#include "services/shown.h"
#include "services/sound.h"
#include "services/state_of_game.h"
#include "services/timer.h"

using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Mesh;
using engine::PlayerPrefs;
using engine::Vec3;

namespace {

using saved_state::kComplete;
using saved_state::kPainting;
using saved_state::kWorksKey;
// The finished picture alone this long before the dialog slides in.
constexpr float kRevealSeconds = 1.4f;
constexpr float kRevealFadeSeconds = 0.5f;
constexpr float kZoomOutSeconds = 0.3f;
constexpr float kWinSoundDelay = 0.15f;
constexpr float kVibrateGap = 0.2f;
constexpr float kLabelsFromZoom = 0.15f;
constexpr float kHighlightFromZoom = 0.3f;
// The closest view of a small picture, against its whole view.
constexpr float kLeastZoomIn = 0.5f;
constexpr float kTouchEffectSeconds = 1.0f;
// The unpainted cells' cover, their highlight and the lines between them,
// then the painted cells over all three, so a painted cell hides its lines.
constexpr int kCoverOrder = -3;
constexpr int kHighlightOrder = -2;
constexpr int kLinesOrder = -1;
constexpr int kMainOrder = 0;
constexpr int kLabelOrder = 3;  // over the cover and the highlight, under the error marks' tint
constexpr int kErrorOrder = 4;
constexpr Color kTransparent{0, 0, 0, 0};
constexpr Color32 kTransparent32{0, 0, 0, 0};
constexpr size_t kPrefetchAhead = 8;  // cells
static_assert(sizeof(Color32) == 4, "the scan reads a pixel's bytes straight into a Color32");

bool MakesCell(Color32 c) { return PicturePair::MakesCell(c); }

// The pixels of a picture's colour image (RGBA bytes) that make cells.
size_t CountCells(const uint8_t* rgba, size_t pixels) {
  size_t cells = 0;
  for (size_t p = 0; p < pixels; ++p, rgba += 4) cells += MakesCell({rgba[0], rgba[1], rgba[2], rgba[3]});
  return cells;
}

float RectWidth(const engine::RectTransform* rect) { return rect ? rect->rect().width : 0; }
float RectHeight(const engine::RectTransform* rect) { return rect ? rect->rect().height : 0; }

}  // namespace

void Side::Awake() {
  inst = this;
  // Every live cell answers the pointer with the board's own object, which
  // hands the event to the cell.
  grid_ = gameObject()->AddComponent<engine::GridCollider2D>();
  input_ = gameObject()->AddComponent<TabInput>();
  input_->side = this;
  // Made first, so it draws before the labels of the same order.
  symbols_ = GameObject::Create("Cell Symbols", gameObject())->AddComponent<CellSymbols>();
  symbols_->sortingOrder = kLabelOrder;
  GameObject* labels = GameObject::Create("Number Labels", gameObject());
  labels_ = labels->AddComponent<NumberLabels>();
  labels_->sortingOrder = kLabelOrder;
  spawnPoint_ = GameObject::Create("Spawn Point", gameObject());
  clock_ = gameObject()->AddComponent<ChallengeClock>();
  clock_->side = this;
  winSound_ = [] {
    if (Sound::instance) Sound::instance->Play(Sound::Others::Win, 1);
  };
}

void Side::OnEnable() { Activate(); }

engine::Routine Side::TimerCounter() { return clock_->TimerCounter(); }

void Side::OnDestroy() {
  if (inst == this) inst = nullptr;
  if (Tab::side == this) Tab::side = nullptr;
}

void Side::OnApplicationPause(bool paused) {
  if (paused) SaveProgress();
}

namespace {

bool OpenedFromTile() { return BoardFlow::inst && BoardFlow::inst->OpenedFromTile(); }

bool PlayingChallenge() { return BoardFlow::inst && BoardFlow::inst->PlayingChallenge(); }

}  // namespace

void Side::Activate() {
  // Activating twice must not lay a second picture over the first.
  if (built_) ResetVariables();
  ForgetGesture();
  if (PlayingChallenge())
    clock_->SetUp(BoardFlow::inst->ChallengeSeconds());
  else if (OpenedFromTile())
    Shown::Set(timerPanel, false);

  Shown::Set(loading, false);
  if (mySlider) mySlider->SetValue(0);
  zoom = -1;
  hasTabDrawed = false;
  isGameDone = false;
  Shown::Set(finishedArt, false);

  if (mCam) {
    const Vec3 at = mCam->transform().position();
    mCam->transform().SetPosition({0, 0, at.z});
  }
  if (myMcam) myMcam->SetFollowing(true);
  transform().SetPosition({0, 0, transform().position().z});
  if (mySlider) Shown::Set(mySlider->gameObject(), !engine::Input::isMobilePlatform());

  tabs.clear();
  numTabs.clear();
  colorsList.clear();
  drawedTabs.clear();
  beHighlightsTab.clear();
  highlightQuads_.clear();
  highlightSlot_.clear();
  failTabs.clear();
  myJobItem = CUtils::BuildListFromString(PlayerPrefs::GetString(kWorksKey));
  colorTexImage = StateOfGame::coloredSprite;
  noColorTexImage = StateOfGame::noColoredSprite;
  tabStatus.clear();
  const std::string& name = StateOfGame::libObjName;
  pictureName_ = name;
  myPrefKeyProgress = saved_state::ProgressKey(name);
  objStatusPrefKey = saved_state::StatusKey(name);

  std::string reason;
  const bool playable = PicturePair::IsPlayable(colorTexImage.get(), noColorTexImage.get(), reason);
  if (!playable || name.empty()) {
    engine::Log::Error("Board: cannot open picture \"" + name + "\": " + (name.empty() ? "no name" : reason));
    scaleSize = 0;
    Shown::Set(handlForEvents, false);
    return;
  }
  scaleSize = colorTexImage->width();

  isGameDone = PlayerPrefs::GetString(objStatusPrefKey) == kComplete;
  Shown::Set(handlForEvents, !isGameDone);

  built_ = true;
  if (isGameDone) {
    LoadDoneGame();
    if (BoardFlow::inst) BoardFlow::inst->OnComplete(0, true);
    return;
  }
  LoadNotDoneGame();
  if (PlayingChallenge()) {
    if (!BoardFlow::isReplay)
      BoardFlow::inst->ShowChallengeStart();
    else
      clock_->Run();  // shows the timer panel
  }
}

// A picture opens with panning free and no gesture of the last one in
// progress: its lift may never have reached the surface.
void Side::ForgetGesture() {
  StateOfGame::continDraw = false;
  if (!myMcam) return;
  myMcam->ForgetGesture();
}

void Side::LoadNotDoneGame() {
  if (PlayerPrefs::HasKey(myPrefKeyProgress))
    tabStatus = ProgressString::Parse(PlayerPrefs::GetString(myPrefKeyProgress));
  CellLayers layers;
  ScanCells(layers);
  BuildLayers(std::move(layers));
  // The scan listed the painted cells in cell order.
  drawedTabs = PaintOrder::Restore(PlayerPrefs::GetString(saved_state::PaintOrderKey(pictureName_)), tabs, drawedTabs);
  paintOrder_.Clear();
  unpaintedByNumber.Build(tabs, scaleSize, static_cast<int>(colorsList.size()));

  const BotInformation layout = GetBottomState();
  if (botDownButts) botDownButts->ShowColours(colorsList, layout, GetCompletePainting(), GetSelectedNumber());
  for (int n = 1; n <= static_cast<int>(colorsList.size()); ++n) ShowNumberProgress(n);

  sideSize = Tab::scale * scaleSize;
  transform().SetPosition({-sideSize / 2, -sideSize / 2, transform().position().z});
  myMinX = myMinY = -sideSize / 2;
  myMaxX = myMaxY = sideSize / 2;
  FitCamera(layout);

  Highlighting(GetSelectedNumber());
  labelsShown_.reset();  // new cells come with their labels on
  loadingChecked_ = false;
}

TabPooler* Side::Pool() {
  if (!tabPooler) tabPooler = GameObject::Create("Tab Pool", gameObject())->AddComponent<TabPooler>();
  return tabPooler;
}

void Side::ScanCells(CellLayers& layers) {
  TabPooler* pool = Pool();
  const int S = scaleSize;
  const uint8_t* colour = colorTexImage->TopDownRgba();
  const uint8_t* grey = noColorTexImage->TopDownRgba();
  grid_->Configure({0, 0}, Tab::scale, S, S);
  cellAt_.Reset(S);
  // Counted first, so every array is made once at its final size and
  // written in place.
  const size_t cells = CountCells(colour, static_cast<size_t>(S) * S);
  tabs.resize(cells);
  pool->Take(cells, tabs.data());
  auto quadCells = std::make_shared<std::vector<Mesh::Cell>>(cells);
  layers.main.colours.resize(cells);
  layers.cover.colours.resize(cells);
  // A string shorter than the picture (its images changed under the same
  // name) leaves the cells past its end unpainted, and grows with them; a
  // longer one stays whole.
  if (tabStatus.size() < cells) tabStatus.resize(cells, 0);
  Mesh::Cell* quad = quadCells->data();
  Color32* mainColour = layers.main.colours.data();
  Color32* coverColour = layers.cover.colours.data();
  const uint8_t* status = tabStatus.data();
  Tab* const* tab = tabs.data();
  TileQuads::CellSpan span;
  const PixelChannels& channel = PixelChannels::Get();
  GameObject* board = gameObject();
  std::vector<int> open;  // by colour number
  ColourNumbers numberOf;
  uint32_t lastColour = 0;  // no cell's colour: alpha 0
  int lastNumber = 0;
  Color32 lastGrey{0, 0, 0, 0};
  Color32 lastLightened = channel.Lightened32(lastGrey);
  int i = 0;
  for (int x = 0; x < S; ++x) {
    const uint8_t* column = colour + static_cast<size_t>(x) * 4;
    const uint8_t* greyColumn = grey + static_cast<size_t>(x) * 4;
    for (int y = 0; y < S; ++y) {
      const size_t at = static_cast<size_t>(S - 1 - y) * S * 4;  // rows are stored top first
      // A pixel's four bytes in one load each (Color32 is those bytes in that order).
      Color32 c32, g32;
      std::memcpy(&c32, column + at, sizeof c32);
      if (!MakesCell(c32)) continue;
      std::memcpy(&g32, greyColumn + at, sizeof g32);
      Tab* cell = tab[i];
      // The records come from all over the pool: ask for one a few cells ahead.
      if (static_cast<size_t>(i) + kPrefetchAhead < cells) __builtin_prefetch(tab[i + kPrefetchAhead], 1);
      cell->PlaceOn(this, x, y, i);
      cellAt_.Add(x, y);
      grid_->SetCell(x, y, board);

      const bool painted = status[i] != 0;
      cell->drawedIs = painted;
      cell->meshRenderer.enabled = !painted;
      if (painted) drawedTabs.push_back(cell);
      cell->SetPixels(c32, g32);
      quad[i] = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
      mainColour[i] = painted ? c32 : kTransparent32;
      if (!(g32 == lastGrey)) {  // flat colours again: the last grey is the likely one
        lastGrey = g32;
        lastLightened = channel.Lightened32(g32);
      }
      coverColour[i] = painted ? kTransparent32 : UnpaintedLook::ApartFrom(lastLightened, c32);
      span.Add(x, y);

      // Pixel art runs in flat colours, so the last colour is the likely one.
      if (const uint32_t packed = ColourNumbers::Packed(c32); packed != lastColour) {
        bool added;
        lastNumber = numberOf.NumberOf(c32, static_cast<int>(colorsList.size()) + 1, added);
        if (added) {
          colorsList.push_back(cell->tab_color());
          open.push_back(0);
        }
        lastColour = packed;
      }
      cell->nmb = lastNumber;
      if (!painted) ++open[lastNumber - 1];
      cell->textId.text = lastNumber;
      ++i;
    }
  }
  cellAt_.Finish();
  coverFade_ = 0;  // the unpainted look, as zoomed out fully
  layers.main.bounds = span.Bounds(1);
  layers.cover.bounds = span.Bounds(1);
  layers.main.cells = layers.cover.cells = std::move(quadCells);
  // Counted apart and entered in order: one map insertion per colour, not per cell.
  for (int n = 1; n <= static_cast<int>(open.size()); ++n) {
    if (open[n - 1] > 0) numTabs.emplace_hint(numTabs.end(), n, open[n - 1]);
  }
}

void Side::BuildLayers(CellLayers layers) {
  mainObj = LayerObject("Main Tiles", std::move(layers.main), kMainOrder);
  bestMesh = mainObj->GetComponent<engine::MeshRenderer>()->mesh;
  coveredObj = LayerObject("Cover Tiles", std::move(layers.cover), kCoverOrder);
  coveredMyMesh = coveredObj->GetComponent<engine::MeshRenderer>()->mesh;
  highlightItem = LayerObject("Highlight Tiles", {}, kHighlightOrder);
  hLtheMesh = highlightItem->GetComponent<engine::MeshRenderer>()->mesh;
  failObject = LayerObject("Error Tiles", {}, kErrorOrder);
  failMesh = failObject->GetComponent<engine::MeshRenderer>()->mesh;
  failObject->GetComponent<engine::MeshRenderer>()->texture = ErrorMarkLook::Frame();
  linesObj = GameObject::Create("Cell Lines", gameObject());
  auto* lines = linesObj->AddComponent<engine::GridLinesRenderer>();
  lines->sortingOrder = kLinesOrder;
  lines->color = behindCol;
  lines->cellSide = Tab::scale;
  lines->SetCells(scaleSize, scaleSize, [this](int x, int y) { return cellAt_.At(x, y) >= 0; });
  labels_->Configure(&tabs, &cellAt_, scaleSize);
  if (PlayOptions::Symbols())
    symbols_->Configure(&tabs, &cellAt_, scaleSize, static_cast<int>(colorsList.size()));
  else
    symbols_->Clear();
  labels_->size = NumberLabels::kDefaultSize * (PlayOptions::LargeNumbers() ? PlayOptions::kLargeNumberScale : 1.f);
  highlightSlot_.assign(tabs.size(), -1);
  texels_.Build(scaleSize, tabs, mainObj, coveredObj, highlightItem, failObject);
}

GameObject* Side::LayerObject(const char* name, Layer layer, int order) {
  GameObject* object = MakeMeshObject();
  object->SetName(name);
  auto* renderer = object->GetComponent<engine::MeshRenderer>();
  renderer->sortingOrder = order;
  if (layer.cells) renderer->mesh->SetCellQuads(std::move(layer.cells), Tab::scale, layer.scale, layer.bounds);
  renderer->mesh->SetQuadColors(std::move(layer.colours));
  return object;
}

GameObject* Side::MakeMeshObject() {
  GameObject* layer = GameObject::Create("Tiles", gameObject());
  auto* renderer = layer->AddComponent<engine::MeshRenderer>();
  renderer->mesh = std::make_shared<Mesh>();
  renderer->mesh->SetQuads();
  renderer->texture = myMat;
  renderer->sortingOrder = kMainOrder;
  return layer;
}

void Side::LoadDoneGame() {
  ColourNumbers seen;
  const engine::Texture& color = *colorTexImage;
  for (int x = 0; x < scaleSize; ++x) {
    for (int y = 0; y < scaleSize; ++y) {
      const Color32 c = color.GetPixel32(x, y);
      bool added = false;
      if (MakesCell(c)) seen.NumberOf(c, static_cast<int>(colorsList.size()) + 1, added);
      if (added) colorsList.push_back(c.ToColor());
    }
  }
  const BotInformation layout = GetBottomState();
  if (botDownButts) botDownButts->ShowColours(colorsList, layout, GetCompletePainting(), GetSelectedNumber());
  if (finishedArt) {
    if (auto* art = finishedArt->GetComponent<engine::SpriteRenderer>()) {
      art->sprite = engine::Sprite{.texture = colorTexImage, .pixelsPerUnit = kFinishedPixelsPerUnit};
      art->color = engine::Color::White();
    }
    Shown::Set(finishedArt, true);
  }
  sideSize = scaleSize / kFinishedPixelsPerUnit;
  const float lowerMargin = FitCamera(layout);
  if (mCam) {
    const float z = mCam->transform().position().z;
    mCam->transform().SetPosition({0, lowerMargin * maxMyOrthographicScale - sideSize / 2, z});
  }
  if (myMcam) myMcam->SetFollowing(false);
}

void Side::Relayout() {
  if (!built_ || !colorTexImage) return;
  if (botDownButts) botDownButts->ResetVariables();  // the bar is built again for the new width
  if (tabs.empty()) {                                // opened finished: the artwork alone
    LoadDoneGame();
    return;
  }
  const float level = std::clamp(zoom, 0.f, 1.f);
  const BotInformation layout = GetBottomState();
  if (botDownButts) {
    const int selected = GetSelectedNumber() == -1 ? -1 : StateOfGame::selectId;
    botDownButts->ShowColours(colorsList, layout, GetCompletePainting(), selected);
  }
  for (int n = 1; n <= static_cast<int>(colorsList.size()); ++n) ShowNumberProgress(n);
  FitCamera(layout);
  if (mCam) mCam->orthographicSize = SizeAtZoom(level);
  if (fCam && mCam) fCam->orthographicSize = mCam->orthographicSize;
}

float Side::FitCamera(const BotInformation& layout) {
  const float W = layout.botWidth;
  const float P = layout.botCellSize * layout.botRow;
  const float C = std::max(RectHeight(myMainCanv), 1.f);
  const float T = RectHeight(topRectTr);
  const float F = std::max(C - P - T, 1.f);
  const float aspect = mCam ? mCam->aspect() : 1;
  maxMyOrthographicScale = std::max(1.f, W / F) * sideSize * 0.5f / aspect;
  const float spare = std::max(0.f, (F - W) * 0.5f);
  const float lowerMargin = 1 - 2 * (P + spare) / C;
  if (myMcam) myMcam->SetMargins(W > 0 ? std::max(0.f, (W - F) / W) : 0, lowerMargin, 1 - 2 * (spare + T) / C);
  if (mCam) mCam->orthographicSize = maxMyOrthographicScale;
  if (fCam) fCam->orthographicSize = maxMyOrthographicScale;
  return lowerMargin;
}

float Side::ClosestOrthographicScale() const {
  return std::min(myMinOrthographicScale, maxMyOrthographicScale * kLeastZoomIn);
}

float Side::SizeAtZoom(float level) const {
  const float widest = maxMyOrthographicScale, closest = ClosestOrthographicScale();
  if (widest <= 0 || closest <= 0) return widest;
  return widest * std::pow(closest / widest, level);
}

float Side::ZoomOfSize(float size) const {
  const float widest = maxMyOrthographicScale, closest = ClosestOrthographicScale();
  if (widest <= 0 || closest <= 0 || size <= 0 || closest == widest) return 0;
  return std::log(size / widest) / std::log(closest / widest);
}

void Side::AddUndrawedTab(Tab* tab) { ++numTabs[tab->nmb]; }

std::vector<int> Side::GetCompletePainting() const {
  std::vector<int> done;
  for (int n = 1; n <= static_cast<int>(colorsList.size()); ++n) {
    if (!numTabs.contains(n)) done.push_back(n);
  }
  return done;
}

int Side::GetSelectedNumber() const {
  for (const auto& [number, open] : numTabs) {
    if (open != 0 && number >= 1 && number <= static_cast<int>(colorsList.size())) return number;
  }
  return -1;
}

BotInformation Side::GetBottomState() const {
  BotInformation info;
  const int n = static_cast<int>(colorsList.size());
  info.botWidth = RectWidth(myMainCanv);
  info.botColumn = std::max(7, static_cast<int>(std::ceil(info.botWidth / 160)));
  info.botRow = std::min(1, static_cast<int>(std::ceil(n / static_cast<double>(info.botColumn))));
  info.botCellSize = info.botWidth / info.botColumn;
  // An empty palette has no rows and so no pages.
  info.botNumGrids =
      info.botRow > 0 ? static_cast<int>(std::ceil(n / static_cast<double>(info.botRow * info.botColumn))) : 0;
  return info;
}

void Side::ResetVariables() {
  if (tabPooler) {
    for (Tab* tab : tabs) {
      tab->CountingsReset();
      tabPooler->FreeTab(tab);
    }
  }
  grid_->Clear();
  input_->Forget();
  labels_->Clear();
  symbols_->Clear();
  if (botDownButts) botDownButts->ResetVariables();
  for (GameObject** layer : {&mainObj, &coveredObj, &highlightItem, &failObject, &linesObj}) {
    if (!*layer) continue;
    (*layer)->SetActive(false);  // gone from this frame's picture already
    GameObject::Destroy(*layer);
    *layer = nullptr;
  }
  texels_.Forget();
  coverFade_.reset();
  bestMesh.reset();
  coveredMyMesh.reset();
  hLtheMesh.reset();
  failMesh.reset();
  for (const Effect& effect : effects_) GameObject::Destroy(effect.object);
  effects_.clear();
  if (touchPuff_) GameObject::Destroy(touchPuff_->gameObject());
  touchPuff_ = nullptr;
  ColorBomb::RemoveAll();
  held_.clear();
  tabs.clear();
  cellAt_.Clear();
  drawedTabs.clear();
  beHighlightsTab.clear();
  highlightQuads_.clear();
  highlightSlot_.clear();
  failTabs.clear();
  numTabs.clear();
  unpaintedByNumber.Clear();
  paintOrder_.Clear();  // pooled cells come back for the next picture
  hasTabDrawed = false;
  built_ = false;
}

// --- Painting ---------------------------------------------------------------

void Side::DrawTab(Tab* tile) {
  hasTabDrawed = true;
  tabStatus[tile->indx] = 1;

  if (BoardTools::inst) BoardTools::inst->CellPainted();
  if (!BoardTools::isBrush && !BoardTools::isBomb) PlayTouchEffect(tile);

  if (auto open = numTabs.find(tile->nmb); open != numTabs.end() && --open->second == 0)
    CompletePainting(tile->nmb - 1);

  drawedTabs.push_back(tile);
  unpaintedByNumber.Remove(*tile);
  ShowNumberProgress(tile->nmb);
  if (auto marked = std::find(failTabs.begin(), failTabs.end(), tile); marked != failTabs.end()) {
    failTabs.erase(marked);
    UpdateFailMesh();
  }
  DoPaintTile(*bestMesh, tile->indx, tile->tab_color());
  DoPaintTile(*coveredMyMesh, tile->indx, kTransparent);
  if (drawSound && Sound::IsEnabled()) drawSound->Play();
  UnHighlighting(tile);

  if (GetSelectedNumber() == -1) Complete();
}

void Side::Complete() {
  engine::Log::Info("Completed 1");
  isGameDone = true;
  Shown::Set(linesObj, false);  // a finished picture shows as the artwork
  Shown::Set(handlForEvents, false);
  PlayerPrefs::SetString(objStatusPrefKey, kComplete);
  UpdateMyJob();
  PlayerPrefs::SetString(saved_state::PaintOrderKey(pictureName_), paintOrder_.KeyFor(drawedTabs));
  if (!PlayerPrefs::Save()) SaveWarning::Tell();
  if (BoardFlow::inst) BoardFlow::inst->OnComplete(kRevealSeconds, false);
  if (mCam) {
    engine::Tweens::Value(gameObject(), mCam->orthographicSize, maxMyOrthographicScale, kZoomOutSeconds,
                          [this](float value) { OnUpdateVirables(value); });
  }
  RevealArtwork();
  Timer::Schedule(this, kWinSoundDelay, winSound_);
}

// The finished picture is seen before the dialog covers it: the artwork
// fades in over the cells, and the lines between them fade away, while
// the view settles on the whole picture and the bursts fly in front.
void Side::RevealArtwork() {
  auto* art = finishedArt ? finishedArt->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (!art || !colorTexImage) return;
  // Cell for cell over the board, which is centred on the origin.
  art->sprite = engine::Sprite{.texture = colorTexImage, .pixelsPerUnit = 1 / Tab::scale};
  art->color = engine::Color::White().WithAlpha(0);
  Shown::Set(finishedArt, true);
  engine::Tweens::Value(gameObject(), 0, 1, kRevealFadeSeconds, [art](float a) { art->color.a = a; });
}

void Side::CompletePainting(int index) {
  if (botDownButts) botDownButts->NumberDone(index);
  const int next = GetSelectedNumber();
  if (next == -1) {
    if (botDownButts) botDownButts->HideSelection();
    return;
  }
  if (botDownButts) botDownButts->SetSelectionPosition(next - 1);
  Highlighting(next);
}

void Side::DrawFailTab(Tab* tab) {
  if (std::find(failTabs.begin(), failTabs.end(), tab) == failTabs.end()) failTabs.push_back(tab);
  UpdateFailMesh();
  if (onMarkedWrong) onMarkedWrong();
}

void Side::UpdateFailMesh() {
  if (!failMesh) return;
  // Against the cell as it looks at this zoom: the unpainted cells pale as the view closes in.
  const float fade = std::clamp(zoom, 0.f, 1.f);
  TileQuads::Fill(*failMesh, failTabs, 1, [fade](const Tab& tab) {
    return ErrorMarkLook::MarkColour(tab.colorFail, UnpaintedLook::Of(tab, fade).ToColor());
  });
  failMesh->SetUvs(ErrorMarkLook::QuadUvs(failTabs.size()));
  texels_.ListChanged(*failMesh, failTabs);
}

void Side::DoPaintTile(Mesh& mesh, int index, Color color) {
  mesh.SetQuadColor(index, Color32::From(color));
  if (static_cast<size_t>(index) < tabs.size()) texels_.CellChanged(mesh, *tabs[index]);
}

void Side::OnUpdateVirables(float value) {
  if (mCam) mCam->orthographicSize = value;
}

void Side::VibrateOnFail() {
  const float now = static_cast<float>(engine::Time::time());
  if (now - oldVibrateTime <= kVibrateGap) return;
  engine::Vibration::Vibrate();
  oldVibrateTime = now;
}

GameObject* Side::SpawnAt(const Prefab& prefab, const Tab* tab) {
  if (!prefab) return nullptr;
  const Vec3 at = tab->position();
  const float rotation = transform().rotation();
  // Effects throw their particles as they are made, so they are made where
  // they belong, then kept with the board.
  spawnPoint_->transform().SetPosition(at);
  spawnPoint_->transform().SetRotation(rotation);
  GameObject* copy = prefab(spawnPoint_);
  copy->SetParent(gameObject());
  copy->transform().SetPosition(at);
  copy->transform().SetRotation(rotation);
  return copy;
}

// --- Highlighting and labels --------------------------------------------------

void Side::Highlighting(int nm) {
  highlightSlot_.resize(tabs.size(), -1);
  for (const Tab* tab : beHighlightsTab) {
    if (static_cast<size_t>(tab->indx) < highlightSlot_.size()) highlightSlot_[tab->indx] = -1;
  }
  beHighlightsTab.clear();
  for (Tab* tab : tabs) {
    if (tab->nmb != nm || tab->drawedIs) continue;
    highlightSlot_[tab->indx] = static_cast<int32_t>(beHighlightsTab.size());
    beHighlightsTab.push_back(tab);
  }
  UpdateTheHlightMesh();
}

// Touches only the painted cell, however many are highlighted: the last
// highlighted cell takes its place in the list, and its quad is hidden
// where it is. The layer drops hidden quads the next time it is rebuilt.
void Side::UnHighlighting(Tab* tab) {
  if (static_cast<size_t>(tab->indx) >= highlightSlot_.size()) return;
  const int32_t slot = highlightSlot_[tab->indx];
  if (slot < 0) return;
  if (hLtheMesh) {
    const std::span<Color32> colors = hLtheMesh->mutableQuadColors();
    const size_t quad = static_cast<size_t>(highlightQuads_[slot]);
    if (quad < colors.size()) {
      colors[quad] = kTransparent32;
      hLtheMesh->MarkColorsChanged();
      texels_.CellHidden(*hLtheMesh, *tab);
    }
  }
  Tab* last = beHighlightsTab.back();
  beHighlightsTab[slot] = last;
  highlightQuads_[slot] = highlightQuads_.back();
  highlightSlot_[last->indx] = slot;
  beHighlightsTab.pop_back();
  highlightQuads_.pop_back();
  highlightSlot_[tab->indx] = -1;
}

void Side::UpdateTheHlightMesh() {
  // Quad q is the highlighted cell at q, until a painted cell's quad is hidden.
  highlightQuads_.resize(beHighlightsTab.size());
  for (size_t q = 0; q < highlightQuads_.size(); ++q) highlightQuads_[q] = static_cast<int32_t>(q);
  if (!hLtheMesh) return;
  const bool contrast = PlayOptions::HighContrast();
  Color32 shade = Color32::From(
      Color::Lerp(contrast ? Tab::kContrastHl1 : Tab::tab_hl1, contrast ? Tab::kContrastHl2 : Tab::tab_hl2,
                  std::clamp((zoom - kHighlightFromZoom) / (1 - kHighlightFromZoom), 0.f, 1.f)));
  // The highlighted cells are all of one number: painting one of them always shows.
  if (!beHighlightsTab.empty()) shade = UnpaintedLook::ApartFrom(shade, beHighlightsTab.front()->colour32());
  TileQuads::Fill(*hLtheMesh, beHighlightsTab, kCoverK, [&shade](const Tab&) { return shade; });
  texels_.ListChanged(*hLtheMesh, beHighlightsTab);
}

void Side::UpdateNotDrawedTabs() {
  if (!coveredMyMesh) return;
  const float t = std::clamp(zoom, 0.f, 1.f);
  // The unpainted cells' cover already shows this zoom's fade (the scan
  // made it for zoom 0, the first frame's): rewriting it would change nothing.
  if (coverFade_ == t) return;
  coverFade_ = t;
  const std::span<Color32> colors = coveredMyMesh->mutableQuadColors();
  for (const Tab* tab : noDrawedTabs) {
    if (static_cast<size_t>(tab->indx) < colors.size()) colors[tab->indx] = UnpaintedLook::Of(*tab, t);
  }
  coveredMyMesh->MarkColorsChanged();
  texels_.CellsChanged(*coveredMyMesh, noDrawedTabs);
  if (!failTabs.empty()) UpdateFailMesh();  // the marks keep standing out on the paler cells
}

void Side::ZoomGoToUpdate() {
  const bool show = zoom > kLabelsFromZoom && mCam && mCam->orthographicSize < markedCMyOrthographicScale;
  // Painting only ever hides labels, so while the answer stays the same
  // every unpainted cell already has it: a pinch need not visit them all.
  if (labelsShown_ != show) {
    for (Tab* tab : noDrawedTabs) tab->meshRenderer.enabled = show;
    labelsShown_ = show;
    texels_.ShowTextures(!show);
  }
  UpdateNotDrawedTabs();
  UpdateTheHlightMesh();
}

void Side::Update() {
  ReleaseHolds();
  ExpireEffects();
  HideLoadingOnce();
  if (!isGameDone && !tabs.empty()) ApplyZoomCheck();
}

void Side::ApplyZoomCheck() {
  if (!mCam) return;
  float level;
  if (!engine::Input::isMobilePlatform() && mySlider) {
    level = mySlider->value();
    mCam->orthographicSize = SizeAtZoom(level);
    if (fCam) fCam->orthographicSize = mCam->orthographicSize;
  } else {
    level = ZoomOfSize(mCam->orthographicSize);
  }
  if (level == zoom) return;
  zoom = level;
  ZoomGoToUpdate();
}

// --- Input and effects ----------------------------------------------------------

void Side::HoldStarted(Tab* tab) { held_.push_back(tab); }

bool Side::Holding() const {
  return std::any_of(held_.begin(), held_.end(), [](const Tab* tab) { return tab->mouse_hold; });
}

Tab* Side::TabAt(engine::Vec2 world) const {
  if (scaleSize == 0 || cellAt_.empty()) return nullptr;
  const engine::Vec2 local = transform().InverseTransformPoint(world);
  const int x = static_cast<int>(std::floor(local.x / Tab::scale));
  const int y = static_cast<int>(std::floor(local.y / Tab::scale));
  if (x < 0 || y < 0 || x >= scaleSize || y >= scaleSize) return nullptr;
  const int index = cellAt_.At(x, y);
  return index < 0 ? nullptr : tabs[index];
}

std::vector<Tab*> Side::TabsAlong(engine::Vec2 fromWorld, engine::Vec2 toWorld) const {
  std::vector<Tab*> passed;
  const float cells =
      engine::Vec2::Distance(transform().InverseTransformPoint(fromWorld), transform().InverseTransformPoint(toWorld)) /
      Tab::scale;
  // Steps of a third of a cell miss at most a corner the move only grazes.
  const int steps = std::max(1, static_cast<int>(std::ceil(cells * 3)));
  Tab* last = TabAt(fromWorld);
  for (int i = 1; i <= steps; ++i) {
    Tab* tab = TabAt(fromWorld + (toWorld - fromWorld) * (static_cast<float>(i) / steps));
    if (tab && tab != last && tab->activeSelf()) passed.push_back(tab);
    if (tab) last = tab;
  }
  return passed;
}

std::vector<Tab*> Side::TabsTouching(const engine::Collider2D& area) const {
  std::vector<Tab*> touched;
  if (cellAt_.empty()) return touched;
  grid_->ForEachTouchingCell(area, [&](int column, int row) {
    const int index = cellAt_.At(column, row);
    if (index >= 0) touched.push_back(tabs[index]);
  });
  return touched;
}

void Side::TabSwitched(const Tab& tab) {
  // Parked cells of an earlier picture are no part of this one's grid.
  if (tab.indx >= static_cast<int>(tabs.size()) || tabs[tab.indx] != &tab) return;
  grid_->SetCell(tab.x, tab.y, tab.activeSelf() ? gameObject() : nullptr);
}

void Side::ReleaseHolds() {
  if (held_.empty()) return;
  // A hold belongs to one gesture: it goes when the finger lifts (or a
  // second one lands), so a later swipe beside the cell pans.
  const bool letGo =
      engine::Input::isMobilePlatform() ? engine::Input::touchCount() != 1 : engine::Input::GetMouseButtonUp(0);
  if (!letGo) return;
  for (Tab* tab : held_) tab->mouse_hold = false;
  held_.clear();
}

void Side::PlayTouchEffect(const Tab* tab) {
  if (touchPuff_) {
    touchPuff_->transform().SetPosition(tab->position());
    touchPuff_->Emit(touchPuffCount_);
    return;
  }
  GameObject* effect = SpawnAt(touchEff, tab);
  if (!effect) return;
  if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) {
    touchPuff_ = particles;
    touchPuffCount_ = particles->particleCount();
    return;
  }
  effects_.push_back({effect, engine::Time::time() + kTouchEffectSeconds});
}

void Side::ExpireEffects() {
  const double now = engine::Time::time();
  std::erase_if(effects_, [now](const Effect& effect) {
    if (effect.until > now) return false;
    GameObject::Destroy(effect.object);
    return true;
  });
}

void Side::HideLoadingOnce() {
  if (loadingChecked_ || tabs.empty()) return;
  loadingChecked_ = true;
  Shown::Set(loading, false);
}

// --- Progress ---------------------------------------------------------------------

void Side::SaveProgress() {
  if (!hasTabDrawed || isGameDone) {
    if (!PlayerPrefs::Save()) SaveWarning::Tell();  // still a commit: it retries what a full disk refused earlier
    return;
  }
  PlayerPrefs::SetString(objStatusPrefKey, kPainting);
  UpdateMyJob();
  PlayerPrefs::SetString(myPrefKeyProgress, ProgressString::Format(tabStatus));
  PlayerPrefs::SetString(saved_state::PaintOrderKey(pictureName_), paintOrder_.KeyFor(drawedTabs));
  // The drawing image shows what the store holds: when the progress did not
  // reach the disk, the image of the last saved progress stays.
  if (!PlayerPrefs::Save()) {
    engine::Log::Warning("Board: progress of \"" + pictureName_ + "\" not saved; its drawing image is kept");
    SaveWarning::Tell();
    return;
  }
  SaveDrawingImage();
}

void Side::SaveDrawingImage() { DrawingImage::Save(pictureName_, DrawingImage::Make(tabs, scaleSize)); }

void Side::UpdateMyJob() {
  if (std::find(myJobItem.begin(), myJobItem.end(), pictureName_) != myJobItem.end()) return;
  myJobItem.push_back(pictureName_);
  PlayerPrefs::SetString(kWorksKey, CUtils::BuildStringFromCollection(myJobItem));
}

void Side::DeleteProgress() {
  PlayerPrefs::DeleteKey(objStatusPrefKey);
  PlayerPrefs::DeleteKey(myPrefKeyProgress);
  PlayerPrefs::DeleteKey(saved_state::PaintOrderKey(pictureName_));
  PlayerPrefs::Save();
}

void Side::ShowNumberProgress(int number) {
  if (!botDownButts) return;
  const int total = unpaintedByNumber.Total(number);
  botDownButts->NumberProgress(number - 1, total - unpaintedByNumber.Remaining(number), total);
}

bool Side::BuildCellsForReplay() {
  if (!built_ || !colorTexImage || scaleSize == 0) return false;
  if (!tabs.empty()) {
    Shown::Set(finishedArt, false);  // the film plays on the cells under it
    return true;
  }
  colorsList.clear();  // the scan numbers the colours again, in the same order
  CellLayers layers;
  ScanCells(layers);
  BuildLayers(std::move(layers));
  // Every cell painted, in the order they were painted.
  for (Tab* tab : tabs) {
    tab->drawedIs = true;
    tab->meshRenderer.enabled = false;
    tab->SetActive(false);
    DoPaintTile(*bestMesh, tab->indx, tab->tab_color());
    DoPaintTile(*coveredMyMesh, tab->indx, kTransparent);
  }
  tabStatus.assign(tabs.size(), 1);
  Shown::Set(linesObj, false);
  numTabs.clear();
  drawedTabs = PaintOrder::Finished(PlayerPrefs::GetString(saved_state::PaintOrderKey(pictureName_)), tabs);
  Shown::Set(finishedArt, false);
  sideSize = Tab::scale * scaleSize;
  transform().SetPosition({-sideSize / 2, -sideSize / 2, transform().position().z});
  const float lowerMargin = FitCamera(GetBottomState());
  if (mCam) {
    const float z = mCam->transform().position().z;
    mCam->transform().SetPosition({0, lowerMargin * maxMyOrthographicScale - sideSize / 2, z});
  }
  return !tabs.empty();
}
