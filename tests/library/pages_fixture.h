#pragma once
// The library's page row and level display built in code on the headless
// engine: eleven page grids under the level counter, the page buttons with
// their label and "new" marker, the level labels, marks, medals and panels,
// the stars panel, and a real preference file that survives a restart.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "library/content_container.h"
#include "library/library_item.h"
#include "library/my_switcher_pages.h"
#include "library/stars_panel.h"
#include "platform/canvas.h"
#include "platform/data_folder.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/player_prefs.h"
#include "platform/pref_store.h"
#include "platform/rect_transform.h"
#include "platform/scroll_rect.h"
#include "platform/text.h"
#include "platform/texture.h"
#include "platform/ui_builder.h"
#include "support/data_log_capture.h"
#include "support/data_scratch_folder.h"

namespace pages_test {

using namespace engine;

inline constexpr int kPages = MySwitcherPages::kPages;
inline constexpr int kMarks = ContentContainer::kLevels - 1;  // marks of levels 1 to 10

// Distinct colours so a test can tell which one a label got.
inline const Color kHighlighted{0.1f, 0.2f, 0.9f, 1};
inline const Color kGray{0.5f, 0.5f, 0.5f, 1};
inline const Color kBonusHighlighted{0.9f, 0.6f, 0.1f, 1};
inline const Color kBonusGray{0.6f, 0.5f, 0.4f, 1};
inline const Color kChallengeHighlighted{0.9f, 0.1f, 0.2f, 1};
inline const Color kChallengeGray{0.6f, 0.4f, 0.4f, 1};
inline const Color kSceneLabel{0, 0, 0, 1};  // what the scene gives a label
inline const Color kUnreachedMark{0.3f, 0.3f, 0.3f, 1};  // what the scene gives a level mark
inline const Color kOpaqueWhite = Color::White();
inline const Color kInvisibleWhite = Color::White().WithAlpha(0);

class PagesAndLevelsTest : public ::testing::Test {
 protected:
  // One run of the game's library: built hidden, shown by Open().
  struct Library {
    GameObject* root = nullptr;
    MySwitcherPages* switcher = nullptr;
    ContentContainer* container = nullptr;
    ScrollRect* scroll = nullptr;
    std::array<GameObject*, kPages> pages{};
    std::array<Image*, kPages> buttons{};
    Text* amount = nullptr;
    Text* percents = nullptr;
    GameObject* updatingPanel = nullptr;
    GameObject* playerImage = nullptr;
    GameObject* levelCongratsPanel = nullptr;
    Image* mainSprite = nullptr;
    Text* congratsTxt = nullptr;
    GameObject* bonusLevelPanel = nullptr;
    GameObject* bonusLevelOpenPanel = nullptr;
    GameObject* bonusIm = nullptr;
    GameObject* inFuturePanel = nullptr;
  };

  PagesAndLevelsTest() : eng_(EngineOptions{.headless = true, .virtualClock = true}) {}

  void SetUp() override {
    DataFolder::SetRoot(folder_ / "data");
    OpenPrefs();
    canvas_ = UiBuilder::CreateCanvas("canvas")->gameObject();
    Build();
  }

  void TearDown() override { PlayerPrefs::Use(nullptr); }

  // `count` tiles on `page`, hidden like tiles of a page not shown yet, with
  // the status the tile would have set up ("" = not set up).
  std::vector<LibraryItem*> AddTiles(int page, int count, std::string_view status) {
    std::vector<LibraryItem*> tiles;
    for (int i = 0; i < count; ++i) {
      GameObject* tile = GameObject::Create("tile", lib_.pages[page]);
      tile->SetActive(false);
      auto* item = tile->AddComponent<LibraryItem>();
      item->itemStatus = std::string(status);
      tiles.push_back(item);
    }
    return tiles;
  }

  // `tiles` tiles dealt round-robin over the pages, hidden pages included,
  // the `complete` finished ones first.
  void Spread(int tiles, int complete) {
    for (int i = 0; i < tiles; ++i) AddTiles(i % kPages, 1, i < complete ? "complete" : (i % 2 ? "painting" : "none"));
  }

  // The library tab becomes visible: the switcher wakes and starts, the level
  // counter refreshes (its 0.1 s update included).
  void Open() {
    lib_.root->SetActive(true);
    eng_.RunFor(0.2);
  }

  // The game quits and starts again on the same preference file, with a
  // library as the scene first builds it.
  void Restart() {
    GameObject::DestroyImmediate(lib_.root);
    PlayerPrefs::Use(nullptr);
    store_.reset();
    OpenPrefs();
    Build();
  }

  void Wait(double seconds) { eng_.RunFor(seconds); }

  static bool Shown(const GameObject* object) { return object && object->activeSelf(); }
  Text* Label(int page) const { return lib_.buttons[page]->gameObject()->child(0)->GetComponent<Text>(); }
  GameObject* NewMarker(int page) const { return lib_.buttons[page]->gameObject()->child(1); }
  Color MarkColor(int level) const { return lib_.playerImage->child(level)->GetComponent<Image>()->color(); }
  // Highest level whose mark is white, checking that all below it are white too.
  int WhiteMarks() const {
    int white = 0;
    while (white < kMarks && MarkColor(white + 1) == kOpaqueWhite) ++white;
    for (int i = white + 1; i <= kMarks; ++i) EXPECT_EQ(MarkColor(i), kUnreachedMark) << "mark " << i;
    return white;
  }

  tests::ScratchFolder folder_;
  tests::LogCapture log_;
  Engine eng_;
  std::unique_ptr<PrefStore> store_;
  GameObject* canvas_ = nullptr;
  std::array<Sprite, ContentContainer::kLevels> medals_{};
  Library lib_;

 private:
  void OpenPrefs() {
    store_ = PrefStore::Open(folder_ / "prefs.db");
    PlayerPrefs::Use(store_.get());
  }

  static GameObject* Panel(GameObject* parent, const std::string& name) {
    GameObject* panel = UiBuilder::AddImage(parent, name, UiLayout::Stretch(), kGray)->gameObject();
    panel->SetActive(false);
    return panel;
  }

  void Build() {
    lib_ = {};
    lib_.root = UiBuilder::Child(canvas_, "library", UiLayout::Stretch())->gameObject();
    lib_.root->SetActive(false);
    GameObject* root = lib_.root;

    lib_.scroll = UiBuilder::Child(root, "scroll", UiLayout::Stretch())->gameObject()->AddComponent<ScrollRect>();
    GameObject* container = UiBuilder::Child(lib_.scroll->gameObject(), "pages", UiLayout::Stretch())->gameObject();
    for (int page = 0; page < kPages; ++page) {
      lib_.pages[page] = UiBuilder::Child(container, "page" + std::to_string(page), UiLayout::Stretch())->gameObject();
      lib_.pages[page]->SetActive(page == 0);
      // A grid also holds objects that are not tiles.
      GameObject::Create("spacer", lib_.pages[page]);
    }
    lib_.scroll->content = lib_.pages[0]->GetComponent<RectTransform>();

    GameObject* row = UiBuilder::Child(root, "buttons", UiLayout::Stretch())->gameObject();
    for (int page = 0; page < kPages; ++page) {
      Image* button = UiBuilder::AddImage(row, "ButtonPage" + std::to_string(page), UiLayout::Centered({80, 80}),
                                          kInvisibleWhite);
      UiBuilder::AddText(button->gameObject(), "label", UiLayout::Stretch(), std::to_string(page),
                         {.color = kSceneLabel});
      UiBuilder::AddImage(button->gameObject(), "new", UiLayout::Centered({20, 20}), kChallengeHighlighted);
      lib_.buttons[page] = button;
    }

    GameObject* display = UiBuilder::Child(root, "level display", UiLayout::Stretch())->gameObject();
    lib_.amount = UiBuilder::AddText(display, "amount", UiLayout::Centered({100, 50}), "");
    lib_.percents = UiBuilder::AddText(display, "percents", UiLayout::Centered({100, 50}), "");
    lib_.updatingPanel = Panel(display, "updating");
    lib_.playerImage = UiBuilder::Child(display, "marks", UiLayout::Stretch())->gameObject();
    UiBuilder::AddImage(lib_.playerImage, "base", UiLayout::Centered({10, 10}), kGray);
    for (int level = 1; level <= kMarks; ++level) {
      UiBuilder::AddImage(lib_.playerImage, "mark" + std::to_string(level), UiLayout::Centered({10, 10}),
                          kUnreachedMark);
    }
    lib_.levelCongratsPanel = Panel(display, "level congrats");
    lib_.mainSprite = UiBuilder::AddImage(lib_.levelCongratsPanel, "medal", UiLayout::Centered({50, 50}), kOpaqueWhite);
    lib_.congratsTxt = UiBuilder::AddText(lib_.levelCongratsPanel, "text", UiLayout::Stretch(), "");
    lib_.bonusLevelPanel = UiBuilder::AddImage(display, "bonus level", UiLayout::Stretch(), kGray)->gameObject();
    lib_.bonusLevelOpenPanel = Panel(display, "bonus open");
    lib_.bonusIm = Panel(row, "bonus marker");
    lib_.inFuturePanel = Panel(root, "in future");

    for (int level = 0; level < ContentContainer::kLevels; ++level) {
      if (!medals_[level].texture) medals_[level].texture = std::make_shared<Texture>(1, 1);
    }

    ContentContainer* counter = container->AddComponent<ContentContainer>();
    counter->amount = lib_.amount;
    counter->percents = lib_.percents;
    counter->updatingPanel = lib_.updatingPanel;
    counter->playerImage = lib_.playerImage;
    counter->medals = medals_;
    counter->levelCongratsPanel = lib_.levelCongratsPanel;
    counter->mainSprite = lib_.mainSprite;
    counter->congratsTxt = lib_.congratsTxt;
    counter->bonusLevelPanel = lib_.bonusLevelPanel;
    counter->bonusLevelOpenPanel = lib_.bonusLevelOpenPanel;
    counter->bonusIm = lib_.bonusIm;
    lib_.container = counter;

    MySwitcherPages* switcher = row->AddComponent<MySwitcherPages>();
    switcher->libraryScrollView = lib_.scroll;
    for (int page = 0; page < kPages; ++page) {
      switcher->content[page] = lib_.pages[page];
      switcher->buttonPage[page] = lib_.buttons[page];
    }
    switcher->highlightedColor = kHighlighted;
    switcher->grayColor = kGray;
    switcher->bonushighlightedColor = kBonusHighlighted;
    switcher->bonusgrayColor = kBonusGray;
    switcher->challengelightedColor = kChallengeHighlighted;
    switcher->challengegrayColor = kChallengeGray;
    switcher->contentContainer = counter;
    switcher->inFuturePanel = lib_.inFuturePanel;
    switcher->bonusIm = lib_.bonusIm;
    lib_.switcher = switcher;
  }
};

}  // namespace pages_test
