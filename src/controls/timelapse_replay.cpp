/*
 * Replays a finished picture on the board's own mesh layers, and writes the same cell order out as
 * a film. Both paths start from FindBoard and Order. Replay hands the list to the Play routine,
 * which hides the controls, blanks the cells, repaints them by the game clock and ends in Finish.
 * While it runs, playing_ refuses a second start and tells OnDisable that something must be
 * restored; shown_ is both the progress count and the index of the next cell to paint.
 */
#include "controls/timelapse_replay.h"

#include <string>

#include "board/paint_order.h"
#include "board/side.h"
#include "board/tab.h"
#include "board/unpainted_look.h"
#include "controls/main_camera.h"
#include "controls/saved_place.h"
#include "controls/timelapse_movie.h"
#include "platform/core/log.h"
#include "platform/device/share_sheet.h"
#include "platform/loop/time.h"
#include "platform/loop/tween.h"
#include "platform/rendering/camera.h"
#include "platform/rendering/mesh.h"
#include "platform/scene/game_object.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "services/c_utils.h"
#include "services/saved_state.h"
#include "services/shown.h"
#include "services/state_of_game.h"

// Fills only pointers that are still null, so it can be called before each use. The side may stay
// null afterwards, which is why callers test it.
void TimelapseReplay::FindBoard() {
  // The scene may wire them; else the board and camera of the one board screen.
  if (!side) side = Side::inst;
  if (!camera) camera = MainCamera::inst;
}

std::vector<Tab*> TimelapseReplay::Order() {
  FindBoard();
  if (!side || !side->BuildCellsForReplay()) return {};
  // Just finished, the board knows the order; opened finished, it read the saved one.
  if (side->drawedTabs.size() == side->tabs.size()) return side->drawedTabs;
  // Reached when the two counts differ, for example 0 painted entries on a board of 400 cells.
  return PaintOrder::Finished(engine::PlayerPrefs::GetString(saved_state::PaintOrderKey(StateOfGame::libObjName)),
                              side->tabs);
}

void TimelapseReplay::Replay() {
  FindBoard();
  if (playing_ || !side || !side->isGameDone) return;
  std::vector<Tab*> order = Order();
  // Tested before the dialog closes, so a replay with nothing to show leaves the dialog where it
  // is.
  if (order.empty()) return;
  if (closeDialog) closeDialog();
  StartRoutine(Play(std::move(order)));
}

// Play calls Finish only at its end, so a replay cut short gets its hidden controls back here.
void TimelapseReplay::OnDisable() {
  if (playing_) Finish();
}

void TimelapseReplay::ShowUnpainted(const std::vector<Tab*>& order) {
  for (const Tab* tab : order) {
    // The two layers swap roles: the colour layer is cleared and the covering layer gets the
    // unpainted look. Paint does the reverse, cell by cell.
    side->DoPaintTile(*side->bestMesh, tab->indx, engine::Color{0, 0, 0, 0});
    side->DoPaintTile(*side->coveredMyMesh, tab->indx, UnpaintedLook::Of(*tab, 0).ToColor());
  }
  // Marks and highlights are no part of the film.
  Shown::Set(side->highlightItem, false);
  Shown::Set(side->failObject, false);
}

void TimelapseReplay::Paint(const Tab& tab) {
  side->DoPaintTile(*side->bestMesh, tab.indx, tab.tab_color());
  side->DoPaintTile(*side->coveredMyMesh, tab.indx, engine::Color{0, 0, 0, 0});
}

// Takes the list by value, so the routine owns it across its waits.
engine::Routine TimelapseReplay::Play(std::vector<Tab*> order) {
  playing_ = true;
  shown_ = 0;
  for (engine::GameObject* object : hideWhilePlaying) Shown::Set(object, false);
  // The whole picture, still.
  if (engine::Camera* view = side->mCam) {
    view->orthographicSize = side->maxMyOrthographicScale;
    if (side->fCam) side->fCam->orthographicSize = view->orthographicSize;
    if (camera) {
      const engine::Vec3 at = view->transform().position();
      camera->targetPosX = at.x;
      camera->targetPosY = at.y;
    }
  }
  co_await engine::Seconds(kSlideSeconds);  // the dialog has left
  ShowUnpainted(order);
  const int cells = static_cast<int>(order.size());
  // Taken after the dialog's wait, so the slide does not eat into the film's time.
  const double start = engine::Time::time();
  while (shown_ < cells) {
    co_await engine::NextFrame();
    const double share = std::min(1.0, (engine::Time::time() - start) / kSeconds);
    // At 1.5 of 6 seconds a board of 400 cells should show 100. A slow frame paints several cells
    // at once to catch up, and a quick one may paint none.
    const int until = share >= 1 ? cells : static_cast<int>(cells * share);
    for (; shown_ < until; ++shown_) Paint(*order[shown_]);
  }
  co_await engine::Seconds(kHoldSeconds);
  Finish();
  if (dialog && shownAt && hiddenAt) {
    Shown::Set(overlay, true);
    Shown::Set(dialog, true);
    // Put at the hidden place first, so that the move starts from there.
    dialog->transform().SetPosition(hiddenAt->transform().position());
    engine::Tweens::Move(dialog, shownAt->transform().position(), kSlideSeconds);
  }
}

void TimelapseReplay::Finish() {
  playing_ = false;
  for (engine::GameObject* object : hideWhilePlaying) Shown::Set(object, true);
}

bool TimelapseReplay::SaveTimelapse() {
  FindBoard();
  const std::string& name = StateOfGame::libObjName;
  // Checked before PathFor turns the name into a file path.
  if (const std::string problem = CUtils::PictureNameProblem(name); !problem.empty()) {
    engine::Log::Error("Timelapse not saved: the picture name \"" + name + "\" is refused: " + problem);
    if (tell) tell("The timelapse could not be saved");
    return false;
  }
  const std::vector<Tab*> order = Order();
  const std::vector<uint8_t> film = TimelapseMovie::Encode(order, side ? side->scaleSize : 0);
  const std::filesystem::path path = TimelapseMovie::PathFor(name);
  // An empty film stops the test early, so nothing is written for it.
  if (film.empty() || !engine::DataFolder::WriteAll(path, film)) {
    engine::Log::Error("Timelapse not saved: " + path.string());
    if (tell) tell("The timelapse could not be saved");
    return false;
  }
  engine::Log::Info("Timelapse saved: " + path.string());
  // Beside shared pictures, where the player looks for what they saved.
  if (const auto kept = engine::ShareSheet::Keep(path, name + "-timelapse")) {
    if (tell) tell(SavedPlace::Describe("Timelapse saved", kept->path, kept->inDataFolder));
  } else if (tell) {
    tell("Timelapse saved");
  }
  // The film is already written to its path, so a failed Keep changes only the message.
  return true;
}
