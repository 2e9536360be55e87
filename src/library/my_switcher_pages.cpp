/*
 * Shows one library page at a time and remembers which pages were visited and when the game was
 * first started. Awake reads the stored first start into ts; Start writes it only when it is
 * absent, so a first run leaves ts empty and later runs keep the old value. SwitchPage lights the
 * chosen button, shows its grid, puts away the page shown before, then decides on the lock panel
 * and hands the grid to the scroll view. The visited flags it stores are what Start reads to hide
 * the "new" markers.
 */
#include "library/my_switcher_pages.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "library/content_container.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "services/saved_state.h"
#include "services/shown.h"

namespace {

using saved_state::kBonusedKey;
using saved_state::kLastSessionKey;
constexpr double kBonusMarkerSeconds = 2;

}  // namespace

std::string MySwitcherPages::FormatLocalTime(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  // With a four-digit year the text takes 19 characters and its terminator.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

std::optional<std::chrono::system_clock::time_point> MySwitcherPages::ParseLocalTime(std::string_view text) {
  // sscanf needs a terminated string, which a string_view does not promise.
  const std::string owned(text);
  int year, month, day, hour, minute, second, consumed = 0;
  // %n stores how far the match got, so trailing text is refused: "2024-05-01 10:00:00x" consumes
  // 19 of 20 characters. The widths are upper limits, so one-digit fields are read too.
  if (std::sscanf(owned.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                  &consumed) != 6 ||
      consumed != static_cast<int>(owned.size())) {
    return std::nullopt;
  }
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // A negative value has mktime work out itself whether summer time applies on that date.
  local.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&local);
  // mktime rolls impossible fields over (February 30 into March); such a text is no date.
  if (seconds == static_cast<std::time_t>(-1) || local.tm_year != year - 1900 || local.tm_mon != month - 1 ||
      local.tm_mday != day || local.tm_hour != hour || local.tm_min != minute || local.tm_sec != second) {
    return std::nullopt;
  }
  return std::chrono::system_clock::from_time_t(seconds);
}

void MySwitcherPages::Awake() {
  if (!engine::PlayerPrefs::HasKey(kLastSessionKey)) return;
  const std::string stored = engine::PlayerPrefs::GetString(kLastSessionKey);
  const auto firstStart = ParseLocalTime(stored);
  if (!firstStart) {
    engine::Log::Warning("MySwitcherPages: stored LastSession \"" + stored +
                         "\" is not a date and time; time away unknown");
    return;
  }
  // Every return above and below leaves ts empty, which stands for "not known".
  const long long away =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now() - *firstStart).count();
  if (away < 0) {
    // A clock set back, or a value from elsewhere: no time away to tell.
    engine::Log::Warning("MySwitcherPages: stored LastSession \"" + stored + "\" is in the future; time away unknown");
    return;
  }
  // For example, 93784 seconds are logged as 1 day, 2 hours, 3 minutes and 4 seconds, each unit
  // taken from the remainder of the larger one.
  ts = away;
  engine::Log::Info("Вы отсутствовали: " + std::to_string(away / 86400) + " дней, " +
                    std::to_string(away % 86400 / 3600) + " часов, " + std::to_string(away % 3600 / 60) + " минут, " +
                    std::to_string(away % 60) + " секунд");
}

void MySwitcherPages::Start() {
  if (!engine::PlayerPrefs::HasKey(kLastSessionKey)) {
    engine::PlayerPrefs::SetString(kLastSessionKey, FormatLocalTime(std::chrono::system_clock::now()));
  }
  for (int page = 0; page < kPages; ++page) {
    // Page 0 is the page lit at start, so its label is not greyed and its button is made white
    // below.
    if (page != 0) {
      if (engine::Text* label = Label(page)) label->SetColor(LabelColor(page, false));
    }
    // The button is tested first because VisitedKey dereferences it.
    if (buttonPage[page] && engine::PlayerPrefs::GetInt(VisitedKey(page)) == 1) Shown::Set(NewMarker(page), false);
  }
  if (buttonPage[0]) buttonPage[0]->SetColor(engine::Color::White());
}

void MySwitcherPages::SwitchPage(int page) {
  // The page indexes fixed arrays below, so a bad number must stop here.
  if (page < 0 || page >= kPages) {
    engine::Log::Warning("MySwitcherPages: no page " + std::to_string(page));
    return;
  }
  if (engine::Text* label = Label(page)) label->SetColor(LabelColor(page, true));
  if (buttonPage[page]) buttonPage[page]->SetColor(engine::Color::White());
  Shown::Set(content[page], true);
  if (contentContainer) contentContainer->CheckChilds();

  for (int other = 0; other < kPages; ++other) {
    // A page counts as visited when it is left, not when it is opened, so its "new" marker stays
    // while the player is on it.
    if (other == page || !Shown::Is(content[other])) continue;
    if (buttonPage[other]) {
      engine::PlayerPrefs::SetInt(VisitedKey(other), 1);
      Shown::Set(NewMarker(other), false);
      buttonPage[other]->SetColor(engine::Color::White().WithAlpha(0));
    }
    if (engine::Text* label = Label(other)) label->SetColor(LabelColor(other, false));
    Shown::Set(content[other], false);
  }

  if (const int opensAt = LibraryPages::kAll[page].opensAtLevel; opensAt > 0) {
    // This comes before the level check, so the marker goes away even when the page turns out to
    // be locked.
    if (Shown::Is(bonusIm)) StartRoutine(BonusSeen());
    // With opensAt 3, a stored level of 2 shows the panel and a level of 3 goes on to hide it. A
    // locked page is still put in the scroll view, behind the panel.
    if (ContentContainer::StoredLevel() < opensAt) {
      Shown::Set(inFuturePanel, true);
      ShowInScrollView(page);
      return;
    }
  }
  if (Shown::Is(inFuturePanel)) Shown::Set(inFuturePanel, false);
  ShowInScrollView(page);
}

// The flag is stored only after the wait, without checking that the page is still the one shown.
engine::Routine MySwitcherPages::BonusSeen() {
  co_await engine::Seconds(kBonusMarkerSeconds);
  engine::PlayerPrefs::SetInt(kBonusedKey, 1);
  Shown::Set(bonusIm, false);
}

engine::Text* MySwitcherPages::Label(int page) const {
  const engine::Image* button = buttonPage[page];
  // A button with no children has no label; callers test for null before colouring.
  if (!button || button->gameObject()->childCount() == 0) return nullptr;
  return button->gameObject()->child(0)->GetComponent<engine::Text>();
}

// A button with only its label has no marker to hide.
engine::GameObject* MySwitcherPages::NewMarker(int page) const {
  const engine::GameObject* button = buttonPage[page] ? buttonPage[page]->gameObject() : nullptr;
  if (!button || button->childCount() < 2) return nullptr;
  return button->child(button->childCount() - 1);
}

engine::Color MySwitcherPages::LabelColor(int page, bool selected) const {
  switch (LibraryPages::kAll[page].kind) {
    case LibraryPages::Kind::Bonus:
      return selected ? bonushighlightedColor : bonusgrayColor;
    case LibraryPages::Kind::Challenge:
      return selected ? challengelightedColor : challengegrayColor;
    case LibraryPages::Kind::Plain:
      break;
  }
  return selected ? highlightedColor : grayColor;
}

std::string MySwitcherPages::VisitedKey(int page) const {
  // The key comes from the button object's name, so renaming a button loses its page's visited
  // state. The caller must have checked that the button is set.
  return saved_state::VisitedPageKey(buttonPage[page]->gameObject()->name());
}

void MySwitcherPages::ShowInScrollView(int page) {
  // With either one unset, the scroll view keeps the content it had.
  if (!libraryScrollView || !content[page]) return;
  libraryScrollView->content = content[page]->GetComponent<engine::RectTransform>();
}
