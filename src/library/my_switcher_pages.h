#pragma once
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "library/library_pages.h"
#include "platform/core/math.h"
#include "platform/loop/routine.h"
#include "platform/scene/component.h"

namespace engine {
class GameObject;
class Image;
class ScrollRect;
class Text;
}  // namespace engine
class ContentContainer;

// The row of page buttons over the library: shows one page at a time in the
// library's scroll view, marks pages not yet visited as new and keeps a page
// locked below the level its row names (the bonus page, below level 3).
class MySwitcherPages : public engine::Component {
 public:
  static constexpr int kPages = LibraryPages::kCount;
  static constexpr int kBonusPage = LibraryPages::IndexOf(LibraryPages::Kind::Bonus);
  static constexpr int kChallengePage = LibraryPages::IndexOf(LibraryPages::Kind::Challenge);

  engine::ScrollRect* libraryScrollView = nullptr;
  std::array<engine::GameObject*, kPages> content{};  // the page grids
  // Child 0 of each button carries its label (a Text); its last child is the "new" marker.
  std::array<engine::Image*, kPages> buttonPage{};
  std::optional<long long> ts;  // seconds since the first start, when known
  engine::Color highlightedColor, grayColor;
  engine::Color bonushighlightedColor, bonusgrayColor;
  engine::Color challengelightedColor, challengegrayColor;
  ContentContainer* contentContainer = nullptr;
  engine::GameObject* inFuturePanel = nullptr;  // covers the locked bonus page
  engine::GameObject* bonusIm = nullptr;        // "the bonus page is open" marker

  void SwitchPage(int page);
  // The label colour of page `page`'s button, by its kind.
  engine::Color LabelColor(int page, bool selected) const;

  // "LastSession" holds local time as "YYYY-MM-DD HH:MM:SS".
  static std::string FormatLocalTime(std::chrono::system_clock::time_point when);
  // None when the text is not a date and time of that form.
  static std::optional<std::chrono::system_clock::time_point> ParseLocalTime(std::string_view text);

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine BonusSeen();
  engine::Text* Label(int page) const;
  engine::GameObject* NewMarker(int page) const;
  std::string VisitedKey(int page) const;
  void ShowInScrollView(int page);
};
