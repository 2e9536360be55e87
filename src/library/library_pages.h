#pragma once
#include <iterator>
#include <string_view>

#include "library/catalogue_parts.h"
#include "services/theme.h"

// One page of the library: what fills it, what its button shows and when it
// opens.
struct LibraryPage {
  // The colours of its button's label; a challenge page also reveals its
  // challenges one by one and keeps catalogue tiles at its end.
  enum class Kind { Plain, Bonus, Challenge };

  engine::GridLayoutGroup* CatalogueParts::*grid;  // the controller's field for the page's grid
  const char* name;                                // the grid's object name
  const char* title;                               // its button's label
  const char* category = nullptr;                  // the catalogue code placed here; nullptr: none
  bool otherCategories = false;                    // also every code no page names, the empty one too
  std::string_view icon{};                         // drawn before the title in its colour; empty: none
  int opensAtLevel = 0;                            // the stored level that unlocks it; 0: never locked
  Kind kind = Kind::Plain;
};

// The library's pages in the order of their buttons. The scene builds a
// grid and a button per row, the catalogue places pictures by the rows'
// codes and the switcher colours and locks pages by them, so a page is one
// row here and the grid field it fills.
class LibraryPages {
 public:
  using Kind = LibraryPage::Kind;
  static constexpr LibraryPage kAll[] = {
      {.grid = &CatalogueParts::contentLayout, .name = "ContentLayout", .title = "Popular", .category = "pop"},
      {.grid = &CatalogueParts::contentLayoutNew, .name = "ContentLayoutNew", .title = "New", .otherCategories = true},
      {.grid = &CatalogueParts::contentLayoutThree, .name = "ContentLayoutThree", .title = "Easy", .category = "ez"},
      {.grid = &CatalogueParts::contentLayoutFore, .name = "ContentLayoutFore", .title = "World", .category = "wol"},
      {.grid = &CatalogueParts::contentLayoutFive, .name = "ContentLayoutFive", .title = "Food", .category = "f"},
      {.grid = &CatalogueParts::contentLayoutSix, .name = "ContentLayoutSix", .title = "Animals", .category = "a"},
      {.grid = &CatalogueParts::contentLayoutSeven, .name = "ContentLayoutSeven", .title = "Nature", .category = "nat"},
      {.grid = &CatalogueParts::contentLayoutEight,
       .name = "ContentLayoutEight",
       .title = "Halloween",
       .category = "hw"},
      {.grid = &CatalogueParts::contentLayoutNine, .name = "ContentLayoutNine", .title = "New Year", .category = "ny"},
      // Built-in pictures only.
      {.grid = &CatalogueParts::contentLayoutTen,
       .name = "ContentLayoutTen",
       .title = "Bonus",
       .icon = tessera::theme::kIconLock,
       .opensAtLevel = 3,
       .kind = Kind::Bonus},
      {.grid = &CatalogueParts::contentLayoutEleven,
       .name = "ContentLayoutEleven",
       .title = "Challenges",
       .category = "cha",
       .kind = Kind::Challenge},
  };
  static constexpr int kCount = static_cast<int>(std::size(kAll));

  // The page filling that grid field; -1 for none.
  static constexpr int IndexOf(engine::GridLayoutGroup* CatalogueParts::*grid) {
    for (int page = 0; page < kCount; ++page) {
      if (kAll[page].grid == grid) return page;
    }
    return -1;
  }
  // The first page of that kind; -1 for none.
  static constexpr int IndexOf(Kind kind) {
    for (int page = 0; page < kCount; ++page) {
      if (kAll[page].kind == kind) return page;
    }
    return -1;
  }
  // The page a catalogue code lands on: the one naming it, compared exactly,
  // else the one taking other codes.
  static constexpr int OfCategory(std::string_view code) {
    int others = -1;
    for (int page = 0; page < kCount; ++page) {
      if (kAll[page].category && code == kAll[page].category) return page;
      if (kAll[page].otherCategories && others < 0) others = page;
    }
    return others;
  }
  static constexpr bool IsChallengePage(int page) { return kAll[page].kind == Kind::Challenge; }
};
static_assert(LibraryPages::OfCategory("") >= 0, "one page takes the codes no page names");
static_assert(
    [] {
      for (int a = 0; a < LibraryPages::kCount; ++a) {
        const LibraryPage& page = LibraryPages::kAll[a];
        if (page.category && LibraryPages::OfCategory(page.category) != a) return false;
        if (LibraryPages::IndexOf(page.grid) != a) return false;
      }
      return true;
    }(),
    "every category code and grid field belongs to one page");
