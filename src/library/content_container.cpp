/*
 * Counts the tiles and finished pictures on the pages under this object and turns the share into a
 * percentage and a level. Enabling loads the stored figures and starts a short wait, after which
 * the count runs; a level above the stored one is saved and congratulated. The texts show the
 * stored figures, which a valid lower count does not reduce, so a growing catalogue takes nothing
 * back from the player.
 */
#include "library/content_container.h"

#include <algorithm>
#include <string>

#include "library/library_item.h"
#include "library/pending_tiles.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/saved_state.h"
#include "services/shown.h"

namespace {

using saved_state::kBonusedKey;
using saved_state::kLevelKey;
using saved_state::kPercentKey;
constexpr int kBonusOpenLevel = 3;
constexpr double kUpdatingSeconds = 0.1;
constexpr double kCongratsSeconds = 3;
constexpr double kBonusOpenSeconds = 2.2;

// Lowest percentage of each level from 2 to 10.
constexpr std::array<int, 9> kLevelThresholds{1, 4, 9, 16, 25, 36, 49, 64, 81};

// An out-of-range value reads as 0 but stays stored until a count replaces it. The caller's flag
// limits the warning to one per key in a run.
int StoredInRange(const char* key, int highest, bool& logged) {
  const int stored = engine::PlayerPrefs::GetInt(key);
  if (stored >= 0 && stored <= highest) return stored;
  if (!logged) {
    engine::Log::Warning(std::string("Level display: stored ") + key + " " + std::to_string(stored) +
                         " is out of range; counted afresh");
    logged = true;
  }
  return 0;
}

}  // namespace

void ContentContainer::OnEnable() {
  StartRoutine(Refreshing());
  level = StoredLevel();
  percent = StoredPercent();
  WhitenMarks(playerImage, level);
  if (level >= kBonusOpenLevel) {
    Shown::Set(bonusLevelPanel, false);
    ShowBonusMarkerWhenDue();
  }
}

engine::Routine ContentContainer::Refreshing() {
  if (amount) amount->gameObject()->SetActive(false);
  if (percents) percents->gameObject()->SetActive(false);
  Shown::Set(updatingPanel, true);
  co_await engine::Seconds(kUpdatingSeconds);
  if (amount) amount->gameObject()->SetActive(true);
  if (percents) percents->gameObject()->SetActive(true);
  Shown::Set(updatingPanel, false);
  CheckChilds();
}

void ContentContainer::CheckChilds() {
  int tiles = 0;
  int finished = 0;
  for (const auto& page : gameObject()->children()) {
    // Tiles of a page not shown yet that are still to be made count too.
    if (const auto* later = page->GetComponent<PendingTiles>()) tiles += static_cast<int>(later->count());
    for (const auto& tile : page->children()) {
      LibraryItem* item = tile->GetComponent<LibraryItem>();
      if (!item) continue;
      ++tiles;
      if (item->CountedStatus() == saved_state::kComplete) ++finished;
    }
  }
  childsInContents = static_cast<float>(tiles);
  // Capped at 32767, since a larger count would not fit the 16-bit field.
  numberColored = static_cast<std::int16_t>(std::min<int>(finished, INT16_MAX));

  // Single precision in this order: 53 of 100 gives 52.
  const float share = childsInContents > 0 ? static_cast<float>(numberColored) / childsInContents : 0.f;
  const float hundredths = share * 100.f;
  percent = static_cast<int>(hundredths);

  // With 40 stored and 38 counted, the text stays at 40%. Equality also writes, so a count of 0
  // replaces an out-of-range value, which reads as 0.
  if (percent >= StoredPercent()) engine::PlayerPrefs::SetInt(kPercentKey, percent);
  if (percents) percents->SetText(std::to_string(StoredPercent()) + "%");

  // Worked out from the fresh percentage, so the field can drop below the stored level: 15% gives
  // 4 even where 5 is stored.
  level = LevelFor(numberColored, percent, level);
  if (StoredLevel() < level) {
    // Saved before Congratulate starts, because that routine reads the level back from storage to
    // choose its panels.
    engine::PlayerPrefs::SetInt(kLevelKey, level);
    WhitenMarks(playerImage, level);
    // The lock goes as soon as the level opens the bonus page, so the button
    // never shows it beside the "open" marker that follows.
    if (level >= kBonusOpenLevel) Shown::Set(bonusLevelPanel, false);
    StartRoutine(Congratulate(level));
  }
  if (amount) amount->SetText(std::to_string(StoredLevel()));
}

int ContentContainer::StoredLevel() {
  static bool logged = false;
  return StoredInRange(kLevelKey, kLevels - 1, logged);
}

int ContentContainer::StoredPercent() {
  static bool logged = false;
  return StoredInRange(kPercentKey, 100, logged);
}

// The thresholds rise, so the last row reached wins: 17% passes 1, 4, 9 and 16, and row 3 gives
// level 5. One finished picture out of 200 is 0% but still earns level 1; with none finished, the
// current level stands.
int ContentContainer::LevelFor(int finished, int percentage, int current) {
  int earned = finished >= 1 ? 1 : current;
  for (size_t row = 0; row < kLevelThresholds.size(); ++row) {
    if (percentage >= kLevelThresholds[row]) earned = static_cast<int>(row) + 2;
  }
  return earned;
}

// Child 0 is left alone. With 5 children and level 7, marks 1 to 4 turn white; with no children,
// last is -1 and the loop does not run.
void ContentContainer::WhitenMarks(engine::GameObject* marks, int upTo) {
  if (!marks) return;
  const int last = std::min<int>(upTo, static_cast<int>(marks->childCount()) - 1);
  for (int i = 1; i <= last; ++i) {
    if (auto* mark = marks->child(i)->GetComponent<engine::Image>()) mark->SetColor(engine::Color::White());
  }
}

engine::Routine ContentContainer::Congratulate(int reached) {
  if (mainSprite) mainSprite->SetSprite(medals[std::clamp(reached, 0, kLevels - 1)]);
  if (congratsTxt) congratsTxt->SetText("Congrats! Level " + std::to_string(reached) + " complete");
  Shown::Set(levelCongratsPanel, true);
  co_await engine::Seconds(kCongratsSeconds);
  Shown::Set(levelCongratsPanel, false);
  if (StoredLevel() >= kBonusOpenLevel) ShowBonusMarkerWhenDue();
  // Only a stored level of exactly 3 brings up this panel; a jump from 2 to 4 shows just the
  // marker.
  if (StoredLevel() == kBonusOpenLevel) {
    Shown::Set(bonusLevelOpenPanel, true);
    co_await engine::Seconds(kBonusOpenSeconds);
    Shown::Set(bonusLevelOpenPanel, false);
  }
}

// Does not check the level itself: callers do so first.
void ContentContainer::ShowBonusMarkerWhenDue() {
  if (engine::PlayerPrefs::GetInt(kBonusedKey) != 1) Shown::Set(bonusIm, true);
}
