#include "board/side.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "board/number_labels.h"
#include "board/tab.h"
#include "board/tab_pooler.h"
#include "controls/bottom_buttons.h"
#include "controls/button_id.h"
#include "controls/main_camera.h"
#include "library/library_item.h"
#include "library/main_controller.h"
#include "library/picture_pair.h"
#include "platform/audio_source.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/data_folder.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/grid_collider_2d.h"
#include "platform/image.h"
#include "platform/image_codec.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/mesh.h"
#include "platform/mesh_renderer.h"
#include "platform/player_prefs.h"
#include "platform/rect_transform.h"
#include "platform/slider.h"
#include "platform/sprite_renderer.h"
#include "platform/texture.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "platform/vibration.h"
#include "services/c_utils.h"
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

constexpr const char* kWorksKey = "mywork_items";
constexpr const char* kComplete = "complete";
constexpr const char* kPainting = "painting";
constexpr float kCompletionDialogDelay = 0.3f;
constexpr float kZoomOutSeconds = 0.3f;
constexpr float kWinSoundDelay = 0.15f;
constexpr float kVibrateGap = 0.2f;
constexpr float kLabelsFromZoom = 0.15f;
constexpr float kHighlightFromZoom = 0.3f;
constexpr float kTouchEffectSeconds = 1.0f;
constexpr int kMainOrder = 0;
constexpr int kCoverOrder = 1;
constexpr int kHighlightOrder = 2;
constexpr int kLabelOrder = 3;  // over the cover and the highlight, under the error marks' tint
constexpr int kErrorOrder = 4;
constexpr Color kTransparent{0, 0, 0, 0};
constexpr float kUnpaintedLift = 0.3f;

void SetShown(GameObject* object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

Color TowardsWhite(Color c, float t) { return Color::Lerp(c, Color::White(), t); }

// 8-bit channels to floats by table: the scan converts two pixels per cell.
class ChannelTables {
 public:
  static const ChannelTables& Get() {
    static const ChannelTables tables;
    return tables;
  }
  Color Unit(Color32 c) const { return {unit_[c.r], unit_[c.g], unit_[c.b], unit_[c.a]}; }
  // The unpainted look: 30 % of the way to white.
  Color Lightened(Color32 c) const { return {lightened_[c.r], lightened_[c.g], lightened_[c.b], lightened_[c.a]}; }

 private:
  ChannelTables() {
    for (int v = 0; v < 256; ++v) {
      unit_[v] = Color32{static_cast<uint8_t>(v), 0, 0, 0}.ToColor().r;
      lightened_[v] = TowardsWhite({unit_[v], 0, 0, 0}, kUnpaintedLift).r;
    }
  }
  float unit_[256];
  float lightened_[256];
};

// Opaque white and fully transparent pixels are background, not cells.
bool MakesCell(Color32 c) { return c.a != 0 && !(c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255); }

uint32_t Packed(Color32 c) {
  return static_cast<uint32_t>(c.r) << 24 | static_cast<uint32_t>(c.g) << 16 | static_cast<uint32_t>(c.b) << 8 | c.a;
}

// Writes the quad of cell (x, y), its first vertex `b`: bottom-left,
// top-left, top-right, bottom-right, and its two triangles.
void WriteQuad(Vec3* vertices, int* triangles, int b, int x, int y, float k) {
  const float cx = (x + 0.5f) * Tab::scale, cy = (y + 0.5f) * Tab::scale;
  const float h = Tab::scale * 0.5f * k;
  vertices[0] = {cx - h, cy - h, 0};
  vertices[1] = {cx - h, cy + h, 0};
  vertices[2] = {cx + h, cy + h, 0};
  vertices[3] = {cx + h, cy - h, 0};
  const int order[6] = {0, 3, 1, 3, 2, 1};
  for (int i = 0; i < 6; ++i) triangles[i] = b + order[i];
}

void AppendColor(std::vector<Color>& colors, Color c) {
  for (int v = 0; v < 4; ++v) colors.push_back(c);
}

// Triangles first: a mesh measures its bounds on every geometry change,
// and with no vertices yet that costs nothing.
void SetGeometry(Mesh& mesh, std::vector<Vec3> vertices, std::vector<int> triangles) {
  mesh.SetVertices({});
  mesh.SetTriangles(std::move(triangles));
  mesh.SetVertices(std::move(vertices));
}

// A layer of quads for `cells`, each quad coloured by `colorOf`.
template <class Cells, class ColorOf>
void FillLayer(Mesh& mesh, const Cells& cells, float k, ColorOf colorOf) {
  std::vector<Vec3> vertices(cells.size() * 4);
  std::vector<int> triangles(cells.size() * 6);
  std::vector<Color> colors;
  colors.reserve(cells.size() * 4);
  int quad = 0;
  for (const Tab* tab : cells) {
    WriteQuad(&vertices[4 * quad], &triangles[6 * quad], 4 * quad, tab->x, tab->y, k);
    AppendColor(colors, colorOf(*tab));
    ++quad;
  }
  SetGeometry(mesh, std::move(vertices), std::move(triangles));
  mesh.SetColors(std::move(colors));
}

float RectWidth(const engine::RectTransform* rect) { return rect ? rect->rect().width : 0; }
float RectHeight(const engine::RectTransform* rect) { return rect ? rect->rect().height : 0; }

}  // namespace

void Side::Awake() {
  inst = this;
  grid_ = gameObject()->AddComponent<engine::GridCollider2D>();
  GameObject* labels = GameObject::Create("Number Labels", gameObject());
  labels_ = labels->AddComponent<NumberLabels>();
  labels_->sortingOrder = kLabelOrder;
  spawnPoint_ = GameObject::Create("Spawn Point", gameObject());
  winSound_ = [] {
    if (Sound::instance) Sound::instance->Play(Sound::Others::Win, 1);
  };
}

void Side::OnEnable() { Activate(); }

void Side::OnDestroy() {
  if (inst == this) inst = nullptr;
}

void Side::OnApplicationPause(bool paused) {
  if (paused) SaveProgress();
}

namespace {

LibraryItem* PlayedItem() { return MainController::inst ? MainController::inst->lItemBefore : nullptr; }

bool PlayingChallenge() {
  const LibraryItem* item = PlayedItem();
  return item && item->isItChalenge;
}

}  // namespace

void Side::Activate() {
  if (PlayedItem() && !PlayingChallenge()) SetShown(timerPanel, false);

  SetShown(loading, false);
  if (mySlider) mySlider->SetValue(0);
  zoom = -1;
  hasTabDrawed = false;
  isGameDone = false;
  SetShown(finishedArt, false);

  if (mCam) {
    const Vec3 at = mCam->transform().position();
    mCam->transform().SetPosition({0, 0, at.z});
  }
  if (myMcam) myMcam->SetEnabled(true);
  transform().SetPosition({0, 0, transform().position().z});
  if (mySlider) SetShown(mySlider->gameObject(), !engine::Input::isMobilePlatform());

  tabs.clear();
  numTabs.clear();
  colorsList.clear();
  drawedTabs.clear();
  beHighlightsTab.clear();
  failTabs.clear();
  myJobItem = CUtils::BuildListFromString(PlayerPrefs::GetString(kWorksKey));
  colorTexImage = StateOfGame::coloredSprite;
  noColorTexImage = StateOfGame::noColoredSprite;
  tabStatus.clear();
  const std::string& name = StateOfGame::libObjName;
  pictureName_ = name;
  myPrefKeyProgress = "game_progress_" + name;
  objStatusPrefKey = "item_status_" + name;

  std::string reason;
  if (!PicturePair::IsPlayable(colorTexImage.get(), noColorTexImage.get(), reason) || name.empty()) {
    engine::Log::Error("Board: cannot open picture \"" + name + "\": " + (name.empty() ? "no name" : reason));
    scaleSize = 0;
    SetShown(handlForEvents, false);
    return;
  }
  scaleSize = colorTexImage->width();

  isGameDone = PlayerPrefs::GetString(objStatusPrefKey) == kComplete;
  SetShown(handlForEvents, !isGameDone);

  if (isGameDone) {
    LoadDoneGame();
    if (MainController::inst) MainController::inst->OnComplete(0, true);
    return;
  }
  LoadNotDoneGame();
  if (PlayingChallenge()) {
    // The clock itself comes with the challenge page; until then a replayed
    // challenge only shows its panel.
    if (!MainController::isReplay) SetShown(MainController::inst->chalengePanel, true);
    else SetShown(timerPanel, true);
  }
}

void Side::LoadNotDoneGame() {
  if (PlayerPrefs::HasKey(myPrefKeyProgress)) {
    for (char c : PlayerPrefs::GetString(myPrefKeyProgress)) tabStatus.push_back(c == '0' ? 0 : 1);
  }
  LayerColours colours;
  ScanCells(colours);
  BuildLayers(std::move(colours));

  const BotInformation layout = GetBottomState();
  if (botDownButts) {
    botDownButts->completeNumers = GetCompletePainting();
    botDownButts->selectedNumber = GetSelectedNumber();
    botDownButts->LoadButtons(colorsList, layout);
  }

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
  // Cells live under the pool all their life, so it has to move with the board.
  GameObject* pool = tabPooler->gameObject();
  if (pool->parent() != gameObject()) pool->SetParent(gameObject());
  pool->transform().localPosition = {0, 0, 0};
  pool->transform().localScale = {1, 1, 1};
  pool->transform().localRotation = 0;
  SetShown(pool, true);
  return tabPooler;
}

void Side::ScanCells(LayerColours& colours) {
  TabPooler* pool = Pool();
  const int S = scaleSize;
  const uint8_t* colour = colorTexImage->TopDownRgba();
  const uint8_t* grey = noColorTexImage->TopDownRgba();
  const ChannelTables& channel = ChannelTables::Get();
  grid_->Configure({0, 0}, Tab::scale, S, S);
  const size_t most = static_cast<size_t>(S) * S;
  tabs.reserve(most);
  places_.clear();
  places_.reserve(most);
  numbers_.clear();
  numbers_.reserve(most);
  colours.main.reserve(most * 4);
  colours.cover.reserve(most * 4);
  std::vector<int> open;  // by colour number
  Color lastColour{-1, -1, -1, -1};
  int lastNumber = 0;
  // Colour -> number, so finding a colour does not walk the palette.
  std::unordered_map<uint32_t, int> numberOf;
  const size_t saved = tabStatus.size();
  for (int x = 0; x < S; ++x) {
    for (int y = 0; y < S; ++y) {
      const size_t at = (static_cast<size_t>(S - 1 - y) * S + x) * 4;  // rows are stored top first
      const Color32 c32{colour[at], colour[at + 1], colour[at + 2], colour[at + 3]};
      if (!MakesCell(c32)) continue;
      const int i = static_cast<int>(tabs.size());
      Tab* tab = pool->GetInstTab();
      GameObject* object = tab->gameObject();
      object->transform().localPosition = {(x + 0.5f) * Tab::scale, (y + 0.5f) * Tab::scale, 0};
      object->SetActive(true);
      grid_->SetCell(x, y, object);

      // A string shorter than the picture (its images changed under the same
      // name) leaves the cells past its end unpainted, and grows with them.
      if (static_cast<size_t>(i) >= saved) tabStatus.push_back(0);
      const bool painted = tabStatus[i] != 0;
      tab->drawedIs = painted;
      tab->meshRenderer.enabled = !painted;
      if (painted) drawedTabs.push_back(tab);
      tab->tab_color = channel.Unit(c32);
      tab->tab_noColor = channel.Lightened({grey[at], grey[at + 1], grey[at + 2], grey[at + 3]});
      AppendColor(colours.main, painted ? tab->tab_color : behindCol);
      AppendColor(colours.cover, painted ? kTransparent : tab->tab_noColor);
      tab->x = x;
      tab->y = y;
      tab->indx = i;
      tab->side = this;
      tab->mC = myMcam;
      tab->eH = handlForEvents;
      tabs.push_back(tab);
      places_.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y)});

      // Pixel art runs in flat colours, so the last colour is the likely one.
      if (!(tab->tab_color == lastColour)) {
        auto [known, isNew] = numberOf.try_emplace(Packed(c32), static_cast<int>(colorsList.size()) + 1);
        if (isNew) {
          colorsList.push_back(tab->tab_color);
          open.push_back(0);
        }
        lastColour = tab->tab_color;
        lastNumber = known->second;
      }
      tab->nmb = lastNumber;
      numbers_.push_back(lastNumber);
      if (!painted) ++open[lastNumber - 1];
      tab->textId.text = lastNumber;
    }
  }
  // Counted apart and entered in order: one map insertion per colour, not per cell.
  for (int n = 1; n <= static_cast<int>(open.size()); ++n) {
    if (open[n - 1] > 0) numTabs.emplace_hint(numTabs.end(), n, open[n - 1]);
  }
}

void Side::BuildLayers(LayerColours colours) {
  mainObj = CreateNewMesh(1);
  mainObj->SetName("Main Tiles");
  bestMesh = mainObj->GetComponent<engine::MeshRenderer>()->mesh;
  coveredObj = CreateNewMesh(kCoverK);
  coveredObj->SetName("Cover Tiles");
  coveredMyMesh = coveredObj->GetComponent<engine::MeshRenderer>()->mesh;
  highlightItem = MakeMeshObject();
  highlightItem->SetName("Highlight Tiles");
  hLtheMesh = highlightItem->GetComponent<engine::MeshRenderer>()->mesh;
  failObject = MakeMeshObject();
  failObject->SetName("Error Tiles");
  failMesh = failObject->GetComponent<engine::MeshRenderer>()->mesh;
  coveredObj->GetComponent<engine::MeshRenderer>()->sortingOrder = kCoverOrder;
  highlightItem->GetComponent<engine::MeshRenderer>()->sortingOrder = kHighlightOrder;
  failObject->GetComponent<engine::MeshRenderer>()->sortingOrder = kErrorOrder;

  bestMesh->SetColors(std::move(colours.main));
  coveredMyMesh->SetColors(std::move(colours.cover));

  labels_->Configure(&tabs, places_, scaleSize);
}

GameObject* Side::MakeMeshObject() {
  GameObject* layer = GameObject::Create("Tiles", gameObject());
  auto* renderer = layer->AddComponent<engine::MeshRenderer>();
  renderer->mesh = std::make_shared<Mesh>();
  renderer->texture = myMat;
  renderer->sortingOrder = kMainOrder;
  return layer;
}

GameObject* Side::CreateNewMesh(float tabSizeK) {
  GameObject* layer = MakeMeshObject();
  Mesh& mesh = *layer->GetComponent<engine::MeshRenderer>()->mesh;
  std::vector<Vec3> vertices(places_.size() * 4);
  std::vector<int> triangles(places_.size() * 6);
  for (size_t i = 0; i < places_.size(); ++i) {
    WriteQuad(&vertices[4 * i], &triangles[6 * i], static_cast<int>(4 * i), places_[i].x, places_[i].y, tabSizeK);
  }
  SetGeometry(mesh, std::move(vertices), std::move(triangles));
  return layer;
}

void Side::LoadDoneGame() {
  std::unordered_map<uint32_t, int> seen;
  const engine::Texture& color = *colorTexImage;
  for (int x = 0; x < scaleSize; ++x) {
    for (int y = 0; y < scaleSize; ++y) {
      const Color32 c = color.GetPixel32(x, y);
      if (MakesCell(c) && seen.try_emplace(Packed(c), 0).second) colorsList.push_back(c.ToColor());
    }
  }
  const BotInformation layout = GetBottomState();
  if (botDownButts) {
    botDownButts->completeNumers = GetCompletePainting();
    botDownButts->selectedNumber = GetSelectedNumber();
    botDownButts->LoadButtons(colorsList, layout);
  }
  if (finishedArt) {
    if (auto* art = finishedArt->GetComponent<engine::SpriteRenderer>()) {
      art->sprite = engine::Sprite{.texture = colorTexImage, .pixelsPerUnit = kFinishedPixelsPerUnit};
    }
    SetShown(finishedArt, true);
  }
  sideSize = scaleSize / kFinishedPixelsPerUnit;
  const float lowerMargin = FitCamera(layout);
  if (mCam) {
    const float z = mCam->transform().position().z;
    mCam->transform().SetPosition({0, lowerMargin * maxMyOrthographicScale - sideSize / 2, z});
  }
  if (myMcam) myMcam->SetEnabled(false);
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
  if (myMcam) {
    myMcam->k0 = W > 0 ? std::max(0.f, (W - F) / W) : 0;
    myMcam->k1 = lowerMargin;
    myMcam->k2 = 1 - 2 * (spare + T) / C;
  }
  if (mCam) mCam->orthographicSize = maxMyOrthographicScale;
  if (fCam) fCam->orthographicSize = maxMyOrthographicScale;
  return lowerMargin;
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
  info.botNumGrids = info.botRow > 0 ? static_cast<int>(std::ceil(n / static_cast<double>(info.botRow * info.botColumn))) : 0;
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
  labels_->Clear();
  if (botDownButts) botDownButts->ResetVariables();
  for (GameObject** layer : {&mainObj, &coveredObj, &highlightItem, &failObject}) {
    if (!*layer) continue;
    (*layer)->SetActive(false);  // gone from this frame's picture already
    GameObject::Destroy(*layer);
    *layer = nullptr;
  }
  bestMesh.reset();
  coveredMyMesh.reset();
  hLtheMesh.reset();
  failMesh.reset();
  for (const Effect& effect : effects_) GameObject::Destroy(effect.object);
  effects_.clear();
  held_.clear();
  tabs.clear();
  places_.clear();
  numbers_.clear();
  drawedTabs.clear();
  beHighlightsTab.clear();
  failTabs.clear();
  numTabs.clear();
  hasTabDrawed = false;
}

// --- Painting ---------------------------------------------------------------

void Side::DrawTab(Tab* tile) {
  hasTabDrawed = true;
  tabStatus[tile->indx] = 1;

  if (MainController* controller = MainController::inst;
      controller && controller->bombIsActiveInfo && controller->bombIsActiveInfo->activeSelf()) {
    if (!MainController::isBrush && controller->brushBttn) controller->brushBttn->SetInteractable(true);
    controller->bombIsActiveInfo->SetActive(false);
  }
  if (!MainController::isBrush && !MainController::isBomb) {
    if (GameObject* effect = SpawnAt(touchEff, tile)) {
      effects_.push_back({effect, engine::Time::time() + kTouchEffectSeconds});
    }
  }

  if (auto open = numTabs.find(tile->nmb); open != numTabs.end() && --open->second == 0) CompletePainting(tile->nmb - 1);

  drawedTabs.push_back(tile);
  if (auto marked = std::find(failTabs.begin(), failTabs.end(), tile); marked != failTabs.end()) {
    failTabs.erase(marked);
    UpdateFailMesh();
  }
  DoPaintTile(*bestMesh, tile->indx, tile->tab_color);
  DoPaintTile(*coveredMyMesh, tile->indx, kTransparent);
  if (drawSound && Sound::IsEnabled()) drawSound->Play();
  UnHighlighting(tile);

  if (GetSelectedNumber() == -1) Complete();
}

void Side::Complete() {
  engine::Log::Info("Completed 1");
  isGameDone = true;
  SetShown(handlForEvents, false);
  PlayerPrefs::SetString(objStatusPrefKey, kComplete);
  UpdateMyJob();
  PlayerPrefs::Save();
  if (MainController::inst) MainController::inst->OnComplete(kCompletionDialogDelay, false);
  if (mCam) {
    engine::Tweens::Value(gameObject(), mCam->orthographicSize, maxMyOrthographicScale, kZoomOutSeconds,
                          [this](float value) { OnUpdateVirables(value); });
  }
  Timer::Schedule(this, kWinSoundDelay, winSound_);
}

void Side::CompletePainting(int index) {
  if (botDownButts && index >= 0 && index < static_cast<int>(botDownButts->numMyButtons.size())) {
    botDownButts->numMyButtons[index]->DrawingDone();
  }
  const int next = GetSelectedNumber();
  if (next == -1) {
    if (botDownButts && botDownButts->myScelection) SetShown(botDownButts->myScelection->gameObject(), false);
    return;
  }
  if (botDownButts) botDownButts->SetSelectionPosition(next - 1);
  Highlighting(next);
}

void Side::DrawFailTab(Tab* tab) {
  if (std::find(failTabs.begin(), failTabs.end(), tab) == failTabs.end()) failTabs.push_back(tab);
  UpdateFailMesh();
}

void Side::UpdateFailMesh() {
  if (failMesh) FillLayer(*failMesh, failTabs, 1, [](const Tab& tab) { return tab.colorFail; });
}

void Side::DoPaintTile(Mesh& mesh, int index, Color color) {
  for (int v = 4 * index; v < 4 * index + 4; ++v) mesh.SetColor(v, color);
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
  const Vec3 at = tab->transform().position();
  const float rotation = tab->transform().rotation();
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
  beHighlightsTab.clear();
  // The unpainted cells of nm in index order, found in the board's own
  // contiguous lists rather than in every cell.
  for (size_t i = 0; i < numbers_.size(); ++i) {
    if (numbers_[i] == nm && tabStatus[i] == 0) beHighlightsTab.push_back(tabs[i]);
  }
  UpdateTheHlightMesh();
}

void Side::UnHighlighting(Tab* tab) {
  if (auto at = std::find(beHighlightsTab.begin(), beHighlightsTab.end(), tab); at != beHighlightsTab.end()) {
    beHighlightsTab.erase(at);
  }
  UpdateTheHlightMesh();
}

void Side::UpdateTheHlightMesh() {
  if (!hLtheMesh) return;
  const Color shade = Color::Lerp(Tab::tab_hl1, Tab::tab_hl2, std::clamp((zoom - kHighlightFromZoom) / (1 - kHighlightFromZoom), 0.f, 1.f));
  FillLayer(*hLtheMesh, beHighlightsTab, kCoverK, [&shade](const Tab&) { return shade; });
}

void Side::UpdateNotDrawedTabs() {
  if (!coveredMyMesh) return;
  const float t = std::clamp(zoom, 0.f, 1.f);
  std::vector<Color> colors = coveredMyMesh->colors();
  colors.resize(tabs.size() * 4, kTransparent);
  for (const Tab* tab : noDrawedTabs) {
    const Color c = TowardsWhite(tab->tab_noColor, t);
    std::fill_n(colors.begin() + 4 * tab->indx, 4, c);
  }
  coveredMyMesh->SetColors(std::move(colors));
}

void Side::ZoomGoToUpdate() {
  const bool show = zoom > kLabelsFromZoom && mCam && mCam->orthographicSize < markedCMyOrthographicScale;
  // Painting only ever hides labels, so while the answer stays the same
  // every unpainted cell already has it: a pinch need not visit them all.
  if (labelsShown_ != show) {
    for (Tab* tab : noDrawedTabs) tab->meshRenderer.enabled = show;
    labelsShown_ = show;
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
  const float span = myMinOrthographicScale - maxMyOrthographicScale;
  float level;
  if (!engine::Input::isMobilePlatform() && mySlider) {
    level = mySlider->value();
    mCam->orthographicSize = maxMyOrthographicScale + level * span;
    if (fCam) fCam->orthographicSize = mCam->orthographicSize;
  } else {
    level = span != 0 ? (mCam->orthographicSize - maxMyOrthographicScale) / span : 0;
  }
  if (level == zoom) return;
  zoom = level;
  ZoomGoToUpdate();
}

// --- Input and effects ----------------------------------------------------------

void Side::HoldStarted(Tab* tab) { held_.push_back(tab); }

void Side::ReleaseHolds() {
  if (held_.empty()) return;
  const bool letGo = engine::Input::isMobilePlatform() ? engine::Input::touchCount() > 1 : engine::Input::GetMouseButtonUp(0);
  if (!letGo) return;
  for (Tab* tab : held_) tab->mouse_hold = false;
  held_.clear();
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
  SetShown(loading, false);
}

// --- Progress ---------------------------------------------------------------------

void Side::SaveProgress() {
  if (!hasTabDrawed || isGameDone) return;
  PlayerPrefs::SetString(objStatusPrefKey, kPainting);
  UpdateMyJob();
  std::string progress;
  progress.reserve(tabStatus.size());
  for (uint8_t status : tabStatus) progress.push_back(status ? '1' : '0');
  PlayerPrefs::SetString(myPrefKeyProgress, progress);
  PlayerPrefs::Save();
  SaveDrawingImage();
}

void Side::SaveDrawingImage() {
  engine::Texture image(scaleSize, scaleSize);
  for (const Tab* tab : tabs) image.SetPixel(tab->x, tab->y, tab->drawedIs ? tab->tab_color : tab->tab_noColor);
  const std::vector<uint8_t> png = engine::ImageCodec::EncodePng(image);
  if (png.empty()) return;
  // Written beside and renamed over the old file, so a crash leaves one or the other.
  const auto path = engine::DataFolder::PathFor(pictureName_ + ".png");
  if (path.empty() || !engine::DataFolder::WriteAll(path, png)) {
    engine::Log::Error("Board: drawing image of \"" + pictureName_ + "\" not saved");
  }
}

void Side::UpdateMyJob() {
  if (std::find(myJobItem.begin(), myJobItem.end(), pictureName_) != myJobItem.end()) return;
  myJobItem.push_back(pictureName_);
  PlayerPrefs::SetString(kWorksKey, CUtils::BuildStringFromCollection(myJobItem));
}

void Side::DeleteProgress() {
  PlayerPrefs::DeleteKey(objStatusPrefKey);
  PlayerPrefs::DeleteKey(myPrefKeyProgress);
  PlayerPrefs::Save();
}
