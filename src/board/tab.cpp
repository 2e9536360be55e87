/*
 * One cell of the board: where it lies, which colours it shows, and how pointer events on it
 * become painting. A press starts a hold, a long enough hold switches on drag painting through
 * StateOfGame::continDraw, and a release paints the one cell or drops a bomb. These paths meet in
 * Draw, which compares numbers and reports to the board as painted or wrong. The side pointer has
 * to be set before pointer events or Draw reach a cell.
 */
#include "board/tab.h"

#include "board/board_camera.h"
#include "board/board_tools.h"
#include "board/pixel_channels.h"
#include "board/side.h"
#include "platform/images/texture.h"
#include "platform/input/input.h"
#include "platform/loop/time.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/event_system.h"
#include "services/play_options.h"
#include "services/state_of_game.h"

using engine::Input;

namespace {

// On a phone only one finger paints; the mouse always counts.
bool SinglePointer() { return !Input::isMobilePlatform() || Input::touchCount() == 1; }

// Without a camera controller nothing pans, so a release still paints.
bool Panning(const BoardCamera* camera) { return camera && camera->Panning(); }

}  // namespace

engine::Color32 Tab::colour32() const {
  const engine::Texture* image = side ? side->colorTexImage.get() : nullptr;
  return image ? image->GetPixel32(x, y) : engine::Color32{};
}

engine::Color Tab::tab_color() const { return PixelChannels::Get().Unit(colour32()); }

// Lifted 0.3 of the way to white: a channel of 100 (0.392) becomes about 0.574.
engine::Color Tab::tab_noColor() const { return PixelChannels::Get().Lightened(grey_); }

void Tab::SetActive(bool active) {
  // Changed before the board is told, so the grid receives the cell in its new state.
  active_ = active;
  if (side) side->TabSwitched(*this);
}

engine::Vec3 Tab::position() const {
  // Half a cell is added to reach the centre: column 0 lies at 0.5 * scale, not on the board's
  // edge.
  const engine::Vec2 local{(x + 0.5f) * scale, (y + 0.5f) * scale};
  if (!side) return {local.x, local.y, 0};
  const engine::Transform& board = side->transform();
  return {board.TransformPoint(local), board.position().z};
}

void Tab::Draw() { Draw(StateOfGame::selectId, StateOfGame::selectCol); }

void Tab::Draw(int number, const engine::Color& colour) {
  // A cell of number 5 marked wrong with 3 ignores another 3, takes a new mark from 4, and is
  // painted by 5.
  if (drawedIs || (failedIs && idFail == number)) return;
  if (nmb == number) {
    // Set before DrawTab, which may complete and save the picture, so that work already finds this
    // cell painted.
    drawedIs = true;
    failedIs = false;
    side->DrawTab(this);
    SetActive(false);
    return;
  }
  // The brush passes over cells of other numbers without marking them as errors.
  if (BoardTools::isBrush) return;
  // High contrast marks it near-black, whatever the selected colour.
  colorFail = PlayOptions::HighContrast() ? kContrastFail : engine::Color{colour.r, colour.g, colour.b, 0.5f};
  failedIs = true;
  idFail = number;
  side->DrawFailTab(this);
}

// A hit on anything but goodObject blocks the cell, wherever it comes in the list. No hits at all
// count as free.
bool Tab::IsPointerOverUIObject(engine::GameObject* goodObject) {
  for (engine::GameObject* hit : engine::EventSystem::RaycastAll(Input::mousePosition())) {
    if (hit != goodObject) return true;
  }
  return false;
}

void Tab::OnMouseDown() {
  if (!SinglePointer()) return;
  if (failedIs && idFail == StateOfGame::selectId) return;
  if (IsPointerOverUIObject(side->handlForEvents)) return;
  mouseTime_onDown = static_cast<float>(engine::Time::time());
  // Reported once per hold, while mouse_hold is still false; a repeated press just restarts the
  // time.
  if (!mouse_hold) side->HoldStarted(this);
  mouse_hold = true;
  // With the brush a drag from a cell paints: it never starts a pan.
  if (BoardTools::isBrush && side->myMcam) side->myMcam->BlockPanning();
}

void Tab::OnMouseOver() {
  if (Input::isMobilePlatform() && Input::touchCount() != 1) return;
  if (IsPointerOverUIObject(side->handlForEvents)) return;
  const float now = static_cast<float>(engine::Time::time());
  BoardCamera* camera = side->myMcam;
  // A press held still switches drag painting on; while the brush runs so
  // does moving on from the pressed cell at once, as the brush's notice says.
  const bool heldStill = mouse_hold && now - mouseTime_onDown > Side::kHoldSeconds;
  // This cell was not the one pressed, but the board has a hold running, so the pointer has moved
  // on from another cell.
  const bool brushDrag = BoardTools::isBrush && !mouse_hold && side->Holding();
  // A pan already under way wins: drag painting cannot start until it ends.
  if ((heldStill || brushDrag) && camera && !camera->Panning()) {
    camera->BlockPanning();
    StateOfGame::continDraw = true;
  }
  if (!StateOfGame::continDraw) return;
  if (BoardTools::isBrush) side->SpawnAt(colorBrush, this);
  Draw();
}

void Tab::OnMouseUp() {
  // The release counts only on a cell that holds the press, and not when the gesture became a pan.
  if (!SinglePointer() || !mouse_hold || IsPointerOverUIObject(side->handlForEvents) || Panning(side->myMcam)) return;
  if (BoardTools::isBomb) {
    side->SpawnAt(colorBomb, this);
    // One bomb per arming. The code then goes on to Draw, so this cell also gets the selected
    // number.
    BoardTools::isBomb = false;
    if (BoardTools::inst) BoardTools::inst->BombDropped();
  }
  if (BoardTools::isBrush) side->SpawnAt(colorBrush, this);
  Draw();
  if (side->myMcam) side->myMcam->ShowSoundTutorial();
}
