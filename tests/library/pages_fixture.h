#pragma once
// The library's page row and level display as the game builds them, on the
// headless engine: eleven page grids under the level counter, the page
// buttons with their label and "new" marker, the level labels, marks, medals
// and panels, and a real preference file that survives a restart.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/library_screen.h"
#include "library/content_container.h"
#include "library/library_item.h"
#include "library/main_controller.h"
#include "library/my_switcher_pages.h"
#include "library/stars_panel.h"
#include "platform/images/texture.h"
#include "platform/loop/engine.h"
#include "platform/scene/game_object.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "services/theme.h"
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
inline const Color kSceneLabel = tessera::theme::kPageHighlighted;      // what the scene gives the first label
inline const Color kUnreachedMark = tessera::theme::kLevelMarkPending;  // what the scene gives a level mark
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
    GameObject::DestroyImmediate(controllerHolder_);
    PlayerPrefs::Use(nullptr);
    store_.reset();
    OpenPrefs();
    Build();
  }

  void Wait(double seconds) { eng_.RunFor(seconds); }

  static bool Shown(const GameObject* object) { return object && object->activeSelf(); }
  Text* Label(int page) const { return lib_.buttons[page]->gameObject()->child(0)->GetComponent<Text>(); }
  // What the switcher stores once a page has been left: "h" and the name of its button.
  std::string VisitedKey(int page) const { return "h" + lib_.buttons[page]->gameObject()->name(); }
  GameObject* NewMarker(int page) const {
    const GameObject* button = lib_.buttons[page]->gameObject();
    return button->child(button->childCount() - 1);
  }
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

  // The library screen the game builds, under a hidden holder so that
  // nothing wakes before Open(), around a controller that never starts: these
  // tests drive the page switcher and the level counter alone. The switcher's
  // colours are set apart from the ones the labels are built with, so a test
  // tells a label the switcher recoloured from one it left alone.
  void Build() {
    lib_ = {};
    lib_.root = UiBuilder::Child(canvas_, "library", UiLayout::Stretch())->gameObject();
    lib_.root->SetActive(false);
    controllerHolder_ = GameObject::Create("controller");
    controllerHolder_->SetActive(false);
    MainController* controller = controllerHolder_->AddComponent<MainController>();
    LibraryScreen::Build(lib_.root, *controller);

    for (int page = 0; page < kPages; ++page) {
      GridLayoutGroup* grid = controller->catalogueParts.PageGrids()[page];
      lib_.pages[page] = grid->gameObject();
      // A grid also holds objects that are not tiles.
      GameObject::Create("spacer", lib_.pages[page]);
    }
    MySwitcherPages* switcher = lib_.root->GetComponentInChildren<MySwitcherPages>(true);
    switcher->highlightedColor = kHighlighted;
    switcher->grayColor = kGray;
    switcher->bonushighlightedColor = kBonusHighlighted;
    switcher->bonusgrayColor = kBonusGray;
    switcher->challengelightedColor = kChallengeHighlighted;
    switcher->challengegrayColor = kChallengeGray;
    lib_.switcher = switcher;
    lib_.scroll = switcher->libraryScrollView;
    lib_.buttons = switcher->buttonPage;
    lib_.inFuturePanel = switcher->inFuturePanel;
    lib_.bonusIm = switcher->bonusIm;

    ContentContainer* counter = switcher->contentContainer;
    lib_.container = counter;
    lib_.amount = counter->amount;
    lib_.percents = counter->percents;
    lib_.updatingPanel = counter->updatingPanel;
    lib_.playerImage = counter->playerImage;
    lib_.levelCongratsPanel = counter->levelCongratsPanel;
    lib_.mainSprite = counter->mainSprite;
    lib_.congratsTxt = counter->congratsTxt;
    lib_.bonusLevelPanel = counter->bonusLevelPanel;
    lib_.bonusLevelOpenPanel = counter->bonusLevelOpenPanel;
    medals_ = counter->medals;
  }

  GameObject* controllerHolder_ = nullptr;
};

}  // namespace pages_test
