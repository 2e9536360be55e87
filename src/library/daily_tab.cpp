/*
 * Fills the Daily tab from the day number, the kept picks and the player's progress. Show gathers
 * the candidates, gets the day's picture, rebuilds its large tile and the texts, then has
 * ShowCalendar rebuild the month's grid. Both clear their old tiles at once and reset the shared
 * last-opened pointer if it was among them. Tick compares the date with the day last shown and
 * runs Show again on a change, while Play passes a press on to the large tile.
 */
#include "library/daily_tab.h"

#include <algorithm>
#include <array>

#include "library/catalogue_parts.h"
#include "library/catalogue_sync.h"
#include "library/daily_parts.h"
#include "library/daily_picks.h"
#include "library/library_item.h"
#include "library/main_controller.h"
#include "library/work_progress.h"
#include "platform/core/local_date.h"
#include "platform/scene/game_object.h"
#include "platform/storage/data_folder.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/c_utils.h"
#include "services/picture_titles.h"
#include "services/saved_state.h"
#include "services/shown.h"

using engine::GameObject;
using engine::LocalDate;

namespace {

constexpr float kDayCheckSeconds = 1;
constexpr std::array<const char*, 12> kMonths{"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};

bool Cached(const std::string& name) {
  // Both files are needed, because a tile refuses to open until its colour and grey images are
  // there.
  return engine::DataFolder::Exists(CUtils::GetLocalPath(saved_state::ColorImageFile(name))) &&
         engine::DataFolder::Exists(CUtils::GetLocalPath(saved_state::GrayImageFile(name)));
}

std::string ProgressLine(const std::string& name) {
  if (WorkProgress::IsFinished(name)) return "Finished - well done!";
  const int percent = WorkProgress::PercentPainted(name);
  return percent == 0 ? "Not started yet" : std::to_string(percent) + " % painted";
}

std::string StreakLine(int days) {
  if (days == 0) return "Finish today's picture to start a streak";
  return "Streak: " + std::to_string(days) + (days == 1 ? " day" : " days");
}

// Climbs from the object itself through its parents. A calendar tile sits inside a day cell, so
// comparing it with the grid's direct children alone would miss it.
bool Within(const GameObject* object, const GameObject* ancestor) {
  for (; object; object = object->parent()) {
    if (object == ancestor) return true;
  }
  return false;
}

// Now, so the tab is rebuilt within the frame; the last opened tile may be among them.
void ClearChildren(GameObject* parent, LibraryItem*& opened) {
  while (parent && parent->childCount() > 0) {
    GameObject* child = parent->child(parent->childCount() - 1);
    // Tested before the child is destroyed, since the search reads the opened tile's game object.
    if (opened && Within(opened->gameObject(), child)) opened = nullptr;
    GameObject::DestroyImmediate(child);
  }
}

}  // namespace

std::vector<std::string> DailyTab::Candidates() const {
  std::vector<std::string> names;
  for (const CatalogueSync::Playable& picture : catalogue_.PlayablePictures()) {
    // Offline too: a catalogue picture only once its files are here.
    if (!picture.entry || Cached(picture.name)) names.push_back(picture.name);
  }
  return names;
}

void DailyTab::Show() {
  const int today = LocalDate::Today();
  shownDay_ = today;
  sinceDayCheck_ = 0;
  const std::string name = DailyPicks::PictureOf(today, Candidates());
  // The tile today_ points to is destroyed here. The next statement replaces the pointer whether
  // or not a new tile is made, so Play is not left with a dangling one.
  if (parts_.dailyToday) ClearChildren(parts_.dailyToday->gameObject(), opened_);
  today_ = name.empty() || !parts_.dailyToday
               ? nullptr
               : TileIn(parts_.dailyToday, name,
                        std::min(parts_.dailyToday->rect().width, parts_.dailyToday->rect().height));
  Shown::Set(parts_.dailyNone, name.empty());
  if (parts_.dailyTitle) parts_.dailyTitle->SetText(name.empty() ? "" : PictureTitles::For(name));
  if (parts_.dailyProgress) parts_.dailyProgress->SetText(name.empty() ? "" : ProgressLine(name));
  if (parts_.dailyPlayBttn) {
    // today_ is null when no picture is left to choose and also when the tile could not be made;
    // either way there is nothing for Play to open.
    parts_.dailyPlayBttn->SetInteractable(today_ != nullptr);
    if (auto* label = parts_.dailyPlayBttn->gameObject()->GetComponentInChildren<engine::Text>(true))
      label->SetText(WorkProgress::IsFinished(name) ? "See it" : WorkProgress::PercentPainted(name) ? "Go on" : "Play");
  }
  if (parts_.dailyStreak) parts_.dailyStreak->SetText(StreakLine(DailyPicks::Streak(today)));
  ShowCalendar(today);
}

void DailyTab::ShowCalendar(int today) {
  const LocalDate::Civil now = LocalDate::ToCivil(today);
  if (parts_.dailyMonth)
    parts_.dailyMonth->SetText(std::string(kMonths[now.month - 1]) + " " + std::to_string(now.year));
  if (!parts_.dailyCalendar || !parts_.dailyDayCell) return;
  GameObject* calendar = parts_.dailyCalendar->gameObject();
  ClearChildren(calendar, opened_);
  const int first = LocalDate::FromCivil({now.year, now.month, 1});
  // Blank cells push the 1st under its weekday: a month starting on a Wednesday gets two, for
  // Monday and Tuesday.
  for (int i = 0; i < LocalDate::WeekdayFromMonday(first); ++i)
    parts_.dailyDayCell(calendar, 0, DailyParts::DayLook::Blank);
  const int days = LocalDate::DaysInMonth(now.year, now.month);
  for (int d = 1; d <= days; ++d) {
    // Day numbers run on from the 1st: if that is day 1000, the 15th is 1000 + 15 - 1 = 1014.
    const int day = first + d - 1;
    // Looked up for earlier days only. For today and later days the name stays empty, which also
    // keeps them from getting a tile below.
    const std::string kept = day < today ? DailyPicks::Kept(day) : std::string();
    using Look = DailyParts::DayLook;
    const Look look = day == today ? Look::Today : day > today ? Look::Later : kept.empty() ? Look::Missed : Look::Past;
    engine::RectTransform* place = parts_.dailyDayCell(calendar, d, look);
    if (!kept.empty() && place) TileIn(place, kept, parts_.dailyCalendar->cellSize.x);
  }
}

void DailyTab::Tick(float deltaTime) {
  // Frame times add up to one second before the date is read, so the clock is not asked on every
  // frame.
  sinceDayCheck_ += deltaTime;
  if (sinceDayCheck_ < kDayCheckSeconds) return;
  sinceDayCheck_ = 0;
  if (LocalDate::Today() != shownDay_) Show();
}

void DailyTab::Play() {
  if (today_) today_->OnClick();
}

LibraryItem* DailyTab::TileIn(engine::RectTransform* place, const std::string& name, float side) {
  LibraryItem* item = catalogue_.MakeTileFor({name, std::nullopt});
  if (!item) return nullptr;
  // A tile is laid out for a library cell; scaled, it fills the place.
  auto* rect = item->gameObject()->GetComponent<engine::RectTransform>();
  // Falls back to 1 while no cell size is known; the scale below then equals the side and the tile
  // still fills its place.
  const float cell = MainController::inst && MainController::inst->sizeofCll > 0 ? MainController::inst->sizeofCll : 1;
  rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
  rect->sizeDelta = {cell, cell};
  // A cell of 200 units in a place of 300 gives a scale of 1.5. Scaling the whole tile keeps its
  // badges and picture in proportion, which resizing its rect alone would not do.
  const float scale = side / cell;
  item->gameObject()->transform().localScale = {scale, scale, 1};
  CatalogueSync::PutTile(item->gameObject(), place->gameObject(), false);
  return item;
}
