/*
 * Runs one colouring picture from opening to completion. Activate clears what the last picture
 * left, takes the image pair from StateOfGame, and then either shows the finished artwork or lays
 * out cells, palette and camera. A correctly painted cell arrives through DrawTab, which updates
 * counts, painting order and layers, and hands over to Complete once no number has cells left.
 * numTabs drives the selection: an entry above zero means that number still has cells to paint.
 * Awake has to run before Activate, because it creates input_ and clock_, on which the rest
 * relies.
 */
#include "board/side.h"

#include <algorithm>
#include <cmath>

#include "board/board_camera.h"
#include "board/board_flow.h"
#include "board/board_tools.h"
#include "board/cell_scan.h"
#include "board/challenge_clock.h"
#include "board/color_bomb.h"
#include "board/palette_bar.h"
#include "board/picture_pair.h"
#include "board/tab.h"
#include "board/tab_pooler.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/device/vibration.h"
#include "platform/images/texture.h"
#include "platform/loop/time.h"
#include "platform/loop/tween.h"
#include "platform/rendering/camera.h"
#include "platform/rendering/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "services/shown.h"
#include "services/sound.h"
#include "services/state_of_game.h"
#include "services/timer.h"

using engine::Color;
using engine::GameObject;
using engine::Mesh;

namespace {

// The finished picture alone this long before the dialog slides in.
constexpr float kRevealSeconds = 1.4f;
// The fade and the zoom-out start together, so after 0.5 s the picture stands still, leaving about
// 0.9 s of the 1.4 s before the dialog.
constexpr float kRevealFadeSeconds = 0.5f;
constexpr float kZoomOutSeconds = 0.3f;
constexpr float kWinSoundDelay = 0.15f;
constexpr float kVibrateGap = 0.2f;
constexpr float kLabelsFromZoom = 0.15f;
constexpr Color kTransparent{0, 0, 0, 0};

bool OpenedFromTile() { return BoardFlow::inst && BoardFlow::inst->OpenedFromTile(); }

// True only with a BoardFlow present, so code behind this test may use BoardFlow::inst without
// checking it again.
bool PlayingChallenge() { return BoardFlow::inst && BoardFlow::inst->PlayingChallenge(); }

}  // namespace

void Side::Awake() {
  inst = this;
  // Every live cell answers the pointer with the board's own object, which
  // hands the event to the cell.
  grid_.Attach(gameObject());
  input_ = gameObject()->AddComponent<TabInput>();
  input_->side = this;
  labels_.Attach(gameObject());
  effects_.Attach(gameObject());
  clock_ = gameObject()->AddComponent<ChallengeClock>();
  clock_->side = this;
  // Looks Sound up when the delay has run out rather than here, so the instance may appear or go
  // in the meantime.
  winSound_ = [] {
    if (Sound::instance) Sound::instance->Play(Sound::Others::Win, 1);
  };
}

void Side::OnEnable() { Activate(); }

engine::Routine Side::TimerCounter() { return clock_->TimerCounter(); }

void Side::OnDestroy() {
  // Another board may have woken since and taken these pointers, so each is cleared only while it
  // still names this board.
  if (inst == this) inst = nullptr;
  if (Tab::side == this) Tab::side = nullptr;
}

// A phone may end a suspended app without another call, so progress is stored on the way into the
// pause. Resuming saves nothing.
void Side::OnApplicationPause(bool paused) {
  if (paused) SaveProgress();
}

// --- Building and tearing down ----------------------------------------------

void Side::Activate() {
  // Activating twice must not lay a second picture over the first.
  if (built_) ResetVariables();
  ForgetGesture();
  SetUpClock();
  ClearLook();
  view_.Center();
  StartEmpty();
  if (!TakePicture()) return;
  ReadCompletion();
  // Set only once the picture is accepted: after a refusal Relayout and BuildCellsForReplay return
  // at once.
  built_ = true;
  if (isGameDone) {
    ShowFinished();
    return;
  }
  LoadNotDoneGame();
  OfferOrRunChallenge();
}

// A picture opens with panning free and no gesture of the last one in
// progress: its lift may never have reached the surface.
void Side::ForgetGesture() {
  StateOfGame::continDraw = false;
  if (!myMcam) return;
  myMcam->ForgetGesture();
}

void Side::SetUpClock() {
  if (PlayingChallenge())
    clock_->SetUp(BoardFlow::inst->ChallengeSeconds());
  else if (OpenedFromTile())
    Shown::Set(timerPanel, false);
}

// Nothing of the last picture shows, and the first frame applies the zoom.
void Side::ClearLook() {
  Shown::Set(loading, false);
  if (mySlider) mySlider->SetValue(0);
  // Zoom levels run from 0 to 1, so -1 differs from whatever ApplyZoomCheck reads next and forces
  // one refresh.
  zoom = -1;
  hasTabDrawed = false;
  isGameDone = false;
  Shown::Set(finishedArt, false);
}

void Side::StartEmpty() {
  tabs.clear();
  numTabs.clear();
  colorsList.clear();
  drawedTabs.clear();
  beHighlightsTab.clear();
  failTabs.clear();
  // ResetVariables leaves the statuses filled, so they are emptied here before the next picture's
  // are read.
  tabStatus.clear();
}

// The picture StateOfGame hands over, with its keys; a pair the board cannot
// build is refused, with the event surface hidden.
bool Side::TakePicture() {
  const std::string& name = StateOfGame::libObjName;
  progress_.Open(name);
  colorTexImage = StateOfGame::coloredSprite;
  noColorTexImage = StateOfGame::noColoredSprite;
  std::string reason;
  const bool playable = PicturePair::IsPlayable(colorTexImage.get(), noColorTexImage.get(), reason);
  if (!playable || name.empty()) {
    engine::Log::Error("Board: cannot open picture \"" + name + "\": " + (name.empty() ? "no name" : reason));
    scaleSize = 0;
    Shown::Set(handlForEvents, false);
    return false;
  }
  // IsPlayable admits square images alone, so the width stands for both sides.
  scaleSize = colorTexImage->width();
  return true;
}

void Side::ReadCompletion() {
  isGameDone = progress_.StoredComplete();
  Shown::Set(handlForEvents, !isGameDone);
}

// A finished picture shows whole, and the completion offers to play it again.
void Side::ShowFinished() {
  LoadDoneGame();
  if (BoardFlow::inst) BoardFlow::inst->OnComplete(0, true);
}

void Side::OfferOrRunChallenge() {
  if (!PlayingChallenge()) return;
  if (!BoardFlow::isReplay)
    BoardFlow::inst->ShowChallengeStart();
  else
    clock_->Run();  // shows the timer panel
}

// The order matters: BuildCells fills tabs and colorsList, and both the lookup and the bar's
// layout are sized from them. The progress counts follow ShowColours because they belong to the
// buttons it has just built.
void Side::LoadNotDoneGame() {
  progress_.ReadStatuses();
  BuildCells();
  progress_.RestoreOrder();
  unpaintedByNumber.Build(tabs, scaleSize, static_cast<int>(colorsList.size()));

  const BotInformation layout = GetBottomState();
  if (botDownButts) botDownButts->ShowColours(colorsList, layout, GetCompletePainting(), GetSelectedNumber());
  for (int n = 1; n <= static_cast<int>(colorsList.size()); ++n) ShowNumberProgress(n);

  PlaceBoard();
  myMinX = myMinY = -sideSize / 2;
  myMaxX = myMaxY = sideSize / 2;
  view_.Fit(layout);

  Highlighting(GetSelectedNumber());
  labels_.NewCells();
  loadingChecked_ = false;
}

TabPooler* Side::Pool() {
  if (!tabPooler) tabPooler = GameObject::Create("Tab Pool", gameObject())->AddComponent<TabPooler>();
  return tabPooler;
}

void Side::BuildCells() {
  layers_.Build(CellScan::Cells(*this, *Pool(), grid_), grid_);
  labels_.Configure(tabs, grid_.index(), scaleSize, static_cast<int>(colorsList.size()));
}

// Cell for cell, centred on the world's origin.
void Side::PlaceBoard() {
  // With 40 cells a side the corner lies 20 cell widths left of and below the origin, so column
  // 20, centred 20.5 widths into the board, ends up half a width right of the origin.
  sideSize = Tab::scale * scaleSize;
  transform().SetPosition({-sideSize / 2, -sideSize / 2, transform().position().z});
}

GameObject* Side::MakeMeshObject() { return layers_.MakeMeshObject(); }

// Fills the palette but leaves tabs empty, which is how Relayout and BuildCellsForReplay tell a
// picture opened finished from one with cells.
void Side::LoadDoneGame() {
  CellScan::Palette(*colorTexImage, colorsList);
  const BotInformation layout = GetBottomState();
  if (botDownButts) botDownButts->ShowColours(colorsList, layout, GetCompletePainting(), GetSelectedNumber());
  if (finishedArt) {
    if (auto* art = finishedArt->GetComponent<engine::SpriteRenderer>()) {
      art->sprite = engine::Sprite{.texture = colorTexImage, .pixelsPerUnit = kFinishedPixelsPerUnit};
      art->color = engine::Color::White();
    }
    Shown::Set(finishedArt, true);
  }
  // The artwork's world width at 100 pixels a unit: a 50-pixel picture is 0.5 wide. PlaceBoard
  // sets a different width, measured in cells.
  sideSize = scaleSize / kFinishedPixelsPerUnit;
  view_.FrameWhole(view_.Fit(layout));
  if (myMcam) myMcam->SetFollowing(false);
}

void Side::Relayout() {
  if (!built_ || !colorTexImage) return;
  if (botDownButts) botDownButts->ResetVariables();  // the bar is built again for the new width
  if (tabs.empty()) {                                // opened finished: the artwork alone
    LoadDoneGame();
    return;
  }
  // A level is carried over rather than a camera size, because the size that shows the whole
  // picture depends on the screen. Before the first frame zoom is still -1, which the clamp turns
  // into 0, the whole view.
  const float level = std::clamp(zoom, 0.f, 1.f);
  const BotInformation layout = GetBottomState();
  if (botDownButts) {
    // Keeps the player's own choice. GetSelectedNumber would give the lowest open number, and
    // serves here just to tell whether anything is left.
    const int selected = GetSelectedNumber() == -1 ? -1 : StateOfGame::selectId;
    botDownButts->ShowColours(colorsList, layout, GetCompletePainting(), selected);
  }
  for (int n = 1; n <= static_cast<int>(colorsList.size()); ++n) ShowNumberProgress(n);
  view_.Fit(layout);
  view_.ShowZoom(level);
}

void Side::AddUndrawedTab(Tab* tab) { ++numTabs[tab->nmb]; }

std::vector<int> Side::GetCompletePainting() const {
  std::vector<int> done;
  for (int n = 1; n <= static_cast<int>(colorsList.size()); ++n) {
    if (!numTabs.contains(n)) done.push_back(n);
  }
  return done;
}

// std::map runs in ascending order, so this finds the lowest number with open cells: counts of
// 1:0, 2:4 and 5:1 give 2. It does not read the player's choice in StateOfGame::selectId. The
// result is a colour number, not an index, and -1 means nothing is left to paint.
int Side::GetSelectedNumber() const {
  for (const auto& [number, open] : numTabs) {
    if (open != 0 && number >= 1 && number <= static_cast<int>(colorsList.size())) return number;
  }
  return -1;
}

BotInformation Side::GetBottomState() const {
  BotInformation info;
  const int n = static_cast<int>(colorsList.size());
  info.botWidth = myMainCanv ? myMainCanv->rect().width : 0;
  // At least seven columns, none wider than 160: a width of 1080 gives ceil(6.75) = 7 columns of
  // about 154, and 1300 gives ceil(8.125) = 9 of about 144.
  info.botColumn = std::max(7, static_cast<int>(std::ceil(info.botWidth / 160)));
  // One row, or none for an empty palette, so further colours go to further pages: 20 colours in 7
  // columns make ceil(20 / 7) = 3 pages.
  info.botRow = std::min(1, static_cast<int>(std::ceil(n / static_cast<double>(info.botColumn))));
  info.botCellSize = info.botWidth / info.botColumn;
  // An empty palette has no rows and so no pages.
  info.botNumGrids =
      info.botRow > 0 ? static_cast<int>(std::ceil(n / static_cast<double>(info.botRow * info.botColumn))) : 0;
  return info;
}

// Cells go back to the pool before tabs is cleared, since that list is what names them here. The
// lists and helpers that point at cells are emptied too, or they would still refer to cells the
// pool may hand to the next picture.
void Side::ResetVariables() {
  if (tabPooler) {
    for (Tab* tab : tabs) {
      tab->CountingsReset();
      tabPooler->FreeTab(tab);
    }
  }
  grid_.Clear();
  input_->Forget();
  labels_.Clear();
  if (botDownButts) botDownButts->ResetVariables();
  layers_.Destroy();
  effects_.Clear();
  ColorBomb::RemoveAll();
  tabs.clear();
  drawedTabs.clear();
  beHighlightsTab.clear();
  failTabs.clear();
  numTabs.clear();
  unpaintedByNumber.Clear();
  progress_.Forget();  // pooled cells come back for the next picture
  hasTabDrawed = false;
  built_ = false;
}

// --- Painting ---------------------------------------------------------------

void Side::DrawTab(Tab* tile) {
  hasTabDrawed = true;
  tabStatus[tile->indx] = 1;

  if (BoardTools::inst) BoardTools::inst->CellPainted();
  // While the brush is on, the cell has already spawned colorBrush before calling Draw, so the
  // touch effect is left out.
  if (!BoardTools::isBrush && !BoardTools::isBomb) effects_.PlayTouch(touchEff, tile);

  // The count reaches zero once per number: from 2, the first cell leaves 1 and the second gives 0
  // and moves the selection on. Colour numbers start at 1 and the bar's indices at 0, hence the
  // minus one.
  if (auto open = numTabs.find(tile->nmb); open != numTabs.end() && --open->second == 0)
    CompletePainting(tile->nmb - 1);

  drawedTabs.push_back(tile);
  // Has to come before ShowNumberProgress, which works out the painted count from what remains in
  // this lookup.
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

  // Checked last, so the final cell is already in tabStatus and drawedTabs when Complete stores
  // the result.
  if (GetSelectedNumber() == -1) Complete();
}

void Side::Complete() {
  engine::Log::Info("Completed 1");
  // From here Update stops applying zoom changes, so the zoom-out below does not rebuild labels,
  // cover or highlight.
  isGameDone = true;
  Shown::Set(linesObj, false);  // a finished picture shows as the artwork
  Shown::Set(handlForEvents, false);
  progress_.SaveCompletion();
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
  // Made transparent before the object is shown, so the artwork does not flash over the cells
  // ahead of the fade.
  art->color = engine::Color::White().WithAlpha(0);
  Shown::Set(finishedArt, true);
  engine::Tweens::Value(gameObject(), 0, 1, kRevealFadeSeconds, [art](float a) { art->color.a = a; });
}

// Moves on to the lowest number still open, not to the one after the finished number: finishing 3
// while 2 and 5 are open selects 2, sent to the bar as index 1. The bar and the highlight have to
// be given the same number.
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
  // A cell marked again with another wrong colour keeps its single place in the list. The mesh is
  // rebuilt all the same, because the mark's colour may have changed.
  if (std::find(failTabs.begin(), failTabs.end(), tab) == failTabs.end()) failTabs.push_back(tab);
  UpdateFailMesh();
  if (onMarkedWrong) onMarkedWrong();
}

void Side::UpdateFailMesh() { layers_.RebuildErrors(); }

void Side::DoPaintTile(Mesh& mesh, int index, Color color) { layers_.Paint(mesh, index, color); }

void Side::OnUpdateVirables(float value) {
  if (mCam) mCam->orthographicSize = value;
}

void Side::VibrateOnFail() {
  const float now = static_cast<float>(engine::Time::time());
  // Limits buzzing when a drag crosses many wrong cells: after one at 10.0 s, an error at 10.1 s
  // is silent and one at 10.3 s buzzes. The very low starting value of oldVibrateTime lets the
  // first error through.
  if (now - oldVibrateTime <= kVibrateGap) return;
  engine::Vibration::Vibrate();
  oldVibrateTime = now;
}

void Side::ShowNumberProgress(int number) {
  if (!botDownButts) return;
  // The lookup counts what is open and the bar wants what is painted: of 12 cells with 5
  // remaining, 7 are reported.
  const int total = unpaintedByNumber.Total(number);
  botDownButts->NumberProgress(number - 1, total - unpaintedByNumber.Remaining(number), total);
}

// --- Highlighting and labels --------------------------------------------------

void Side::Highlighting(int nm) { layers_.Highlight(nm); }

void Side::UnHighlighting(Tab* tab) { layers_.Unhighlight(*tab); }

void Side::UpdateTheHlightMesh() { layers_.RebuildHighlight(); }

void Side::UpdateNotDrawedTabs() { layers_.FadeCover(); }

void Side::ZoomGoToUpdate() {
  // Both tests are needed: a small picture's whole view can already be below the size limit, and
  // the zoom test keeps its labels hidden until the player zooms in.
  const bool show = zoom > kLabelsFromZoom && mCam && mCam->orthographicSize < markedCMyOrthographicScale;
  if (labels_.Show(show, noDrawedTabs)) layers_.ShowTextures(!show);
  UpdateNotDrawedTabs();
  UpdateTheHlightMesh();
}

void Side::Update() {
  input_->ReleaseHolds();
  effects_.Expire();
  HideLoadingOnce();
  if (!isGameDone && !tabs.empty()) ApplyZoomCheck();
}

void Side::ApplyZoomCheck() {
  if (!mCam) return;
  const float level = view_.Level();
  // Exact comparison is enough, as zoom holds the last level read here. It keeps the costly
  // refresh to frames where the view changed.
  if (level == zoom) return;
  zoom = level;
  ZoomGoToUpdate();
}

void Side::HideLoadingOnce() {
  // Acts on the first frame with cells; LoadNotDoneGame arms it again for the next picture.
  if (loadingChecked_ || tabs.empty()) return;
  loadingChecked_ = true;
  Shown::Set(loading, false);
}

// --- Progress ---------------------------------------------------------------------

void Side::SaveProgress() { progress_.Save(); }

void Side::SaveDrawingImage() { progress_.SaveDrawingImage(); }

void Side::UpdateMyJob() { progress_.AddToWorks(); }

void Side::DeleteProgress() { progress_.Delete(); }

bool Side::BuildCellsForReplay() {
  if (!built_ || !colorTexImage || scaleSize == 0) return false;
  // A picture completed in this session still has its cells, so hiding the artwork above them is
  // enough. One opened finished has none and needs them built below.
  if (!tabs.empty()) {
    Shown::Set(finishedArt, false);  // the film plays on the cells under it
    return true;
  }
  colorsList.clear();  // the scan numbers the colours again, in the same order
  BuildCells();
  // Every cell painted, in the order they were painted.
  for (Tab* tab : tabs) {
    // The state is set directly instead of through Draw, which would play effects, change counts
    // and run Complete a second time.
    tab->drawedIs = true;
    tab->meshRenderer.enabled = false;
    tab->SetActive(false);
    DoPaintTile(*bestMesh, tab->indx, tab->tab_color());
    DoPaintTile(*coveredMyMesh, tab->indx, kTransparent);
  }
  tabStatus.assign(tabs.size(), 1);
  Shown::Set(linesObj, false);
  numTabs.clear();
  drawedTabs = progress_.FinishedOrder();
  Shown::Set(finishedArt, false);
  // LoadDoneGame sized the board for the artwork, so it is measured in cells again before the
  // camera is fitted.
  PlaceBoard();
  view_.FrameWhole(view_.Fit(GetBottomState()));
  return !tabs.empty();
}
