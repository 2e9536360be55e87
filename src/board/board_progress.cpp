/*
 * Moves one picture's progress between the board's fields and the preference store. Open must come
 * first, as it sets the name and keys the other methods use; ReadStatuses and then RestoreOrder
 * bring back an earlier session. Saving sets the values first and commits them together with
 * PlayerPrefs::Save, whose failure is passed on to the player as a warning.
 */
#include "board/board_progress.h"

#include <algorithm>

#include "board/drawing_image.h"
#include "board/progress_string.h"
#include "board/side.h"
#include "platform/core/log.h"
#include "platform/storage/player_prefs.h"
#include "services/c_utils.h"
#include "services/save_warning.h"
#include "services/saved_state.h"

using engine::PlayerPrefs;

void BoardProgress::Open(const std::string& name) {
  board_.myJobItem = CUtils::BuildListFromString(PlayerPrefs::GetString(saved_state::kWorksKey));
  name_ = name;
  board_.myPrefKeyProgress = saved_state::ProgressKey(name);
  board_.objStatusPrefKey = saved_state::StatusKey(name);
}

bool BoardProgress::StoredComplete() const {
  return PlayerPrefs::GetString(board_.objStatusPrefKey) == saved_state::kComplete;
}

void BoardProgress::ReadStatuses() {
  // Without a stored string tabStatus is left as it is, not emptied.
  if (PlayerPrefs::HasKey(board_.myPrefKeyProgress))
    board_.tabStatus = ProgressString::Parse(PlayerPrefs::GetString(board_.myPrefKeyProgress));
}

void BoardProgress::RestoreOrder() {
  // The scan listed the painted cells in cell order.
  board_.drawedTabs =
      PaintOrder::Restore(PlayerPrefs::GetString(saved_state::PaintOrderKey(name_)), board_.tabs, board_.drawedTabs);
  // The writer's grown key belongs to the list just replaced, so the next save has to build it
  // anew.
  order_.Clear();
}

std::vector<Tab*> BoardProgress::FinishedOrder() const {
  return PaintOrder::Finished(PlayerPrefs::GetString(saved_state::PaintOrderKey(name_)), board_.tabs);
}

void BoardProgress::SaveCompletion() {
  // Later calls to Save don't set the status back to painting, provided isGameDone is set: they
  // then only commit.
  PlayerPrefs::SetString(board_.objStatusPrefKey, saved_state::kComplete);
  AddToWorks();
  PlayerPrefs::SetString(saved_state::PaintOrderKey(name_), order_.KeyFor(board_.drawedTabs));
  if (!PlayerPrefs::Save()) SaveWarning::Tell();
}

void BoardProgress::Save() {
  // A picture that was opened but not painted gets no status and no place in the works list.
  if (!board_.hasTabDrawed || board_.isGameDone) {
    if (!PlayerPrefs::Save()) SaveWarning::Tell();  // still a commit: it retries what a full disk refused earlier
    return;
  }
  PlayerPrefs::SetString(board_.objStatusPrefKey, saved_state::kPainting);
  AddToWorks();
  PlayerPrefs::SetString(board_.myPrefKeyProgress, ProgressString::Format(board_.tabStatus));
  PlayerPrefs::SetString(saved_state::PaintOrderKey(name_), order_.KeyFor(board_.drawedTabs));
  // The drawing image shows what the store holds: when the progress did not
  // reach the disk, the image of the last saved progress stays.
  if (!PlayerPrefs::Save()) {
    engine::Log::Warning("Board: progress of \"" + name_ + "\" not saved; its drawing image is kept");
    SaveWarning::Tell();
    return;
  }
  SaveDrawingImage();
}

void BoardProgress::SaveDrawingImage() { DrawingImage::Save(name_, DrawingImage::Make(board_.tabs, board_.scaleSize)); }

void BoardProgress::AddToWorks() {
  std::vector<std::string>& works = board_.myJobItem;
  // A picture already listed keeps its place; a new one goes to the end. Only the value is set
  // here, and the caller commits it.
  if (std::find(works.begin(), works.end(), name_) != works.end()) return;
  works.push_back(name_);
  PlayerPrefs::SetString(saved_state::kWorksKey, CUtils::BuildStringFromCollection(works));
}

// Removes the status, progress and paint order; the works list entry, the drawing image and the
// board's own fields are left alone.
void BoardProgress::Delete() {
  PlayerPrefs::DeleteKey(board_.objStatusPrefKey);
  PlayerPrefs::DeleteKey(board_.myPrefKeyProgress);
  PlayerPrefs::DeleteKey(saved_state::PaintOrderKey(name_));
  PlayerPrefs::Save();
}
