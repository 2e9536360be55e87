#pragma once
// The library screen's controller on the real headless engine, with only the
// scene objects a test asks for, a real preference file (reopened for a
// restart) and a scratch data folder.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/footer.h"
#include "app/library_tile.h"
#include "app/offline_banner.h"
#include "app/works_screen.h"
#include "library/built_in_banner.h"
#include "library/library_item.h"
#include "library/lowest_button.h"
#include "library/main_controller.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/device/url_opener.h"
#include "platform/images/texture.h"
#include "platform/input/input.h"
#include "platform/loop/engine.h"
#include "platform/scene/game_object.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/web/network.h"
#include "services/game_config.h"
#include "services/music.h"
#include "services/state_of_game.h"
#include "support/data_scratch_folder.h"
#include "support/work_wait.h"

namespace screens_test {

using namespace engine;

inline bool Shown(const GameObject* object) { return object && object->activeInHierarchy(); }

inline GameObject* Panel(GameObject* parent, const std::string& name, bool shown) {
  GameObject* panel = GameObject::Create(name, parent);
  RequireRectTransform(panel);
  panel->SetActive(shown);
  return panel;
}

inline GridLayoutGroup* Grid(GameObject* parent, const std::string& name, float spacingX = 0) {
  GameObject* object = GameObject::Create(name, parent);
  RequireRectTransform(object);
  auto* grid = object->AddComponent<GridLayoutGroup>();
  grid->spacing = {spacingX, spacingX};
  return grid;
}

// A tile as small as it can be: a rect, the tile component with its picture
// and a shown "new" badge, as a tile is once its set-up has run.
inline CatalogueParts::Prefab TileTemplate() {
  return [](GameObject* parent) {
    GameObject* tile = GameObject::Create("Tile", parent);
    RequireRectTransform(tile);
    auto* item = tile->AddComponent<LibraryItem>();
    item->image = tile->AddComponent<Image>();
    item->newIs = Panel(tile, "New", true);
    return tile;
  };
}

// A tile kept on a hidden shelf, for tests that hand it to the controller
// directly: it never sets itself up, so it keeps the images given here.
inline LibraryItem* ShelvedTile(GameObject* shelf, const std::string& name, std::shared_ptr<Texture> color,
                                std::shared_ptr<Texture> gray) {
  shelf->SetActive(false);
  auto* item = TileTemplate()(shelf)->GetComponent<LibraryItem>();
  item->itemName = name;
  item->colorImage = std::move(color);
  item->grayImage = std::move(gray);
  return item;
}

// The library tiles under a grid, by name, in child order; placeholders as "Empty".
inline std::vector<std::string> CellsOf(const GridLayoutGroup* grid) {
  std::vector<std::string> cells;
  for (const auto& child : grid->gameObject()->children()) {
    const auto* item = child->GetComponent<LibraryItem>();
    cells.push_back(item ? item->itemName : child->name());
  }
  return cells;
}

// A texture of one colour, square.
inline std::shared_ptr<Texture> Plain(int side, Color colour) {
  auto image = std::make_shared<Texture>(side, side);
  for (int x = 0; x < side; ++x) {
    for (int y = 0; y < side; ++y) image->SetPixel(x, y, colour);
  }
  return image;
}

class ScreensTest : public ::testing::Test {
 protected:
  static constexpr const char* kStorePage = "https://store.example/tessera";

  ScreensTest() : eng_(EngineOptions{.headless = true, .virtualClock = true}) {
    DataFolder::SetRoot(folder_ / "data");
    OpenPrefs();
    StateOfGame::Reset();
    UrlOpener::ClearRequests();
    Network::SetOverride(std::nullopt);
    MainController::isReplay = false;
    AudioDevice::Open(true);
    NewController();
  }
  ~ScreensTest() override {
    Network::SetOverride(std::nullopt);
    GameObject::DestroyImmediate(holder_);
    PlayerPrefs::Use(nullptr);
    AudioDevice::Close();
  }

  // The preference file as a new run of the game finds it.
  void OpenPrefs() {
    PlayerPrefs::Use(nullptr);
    prefs_.reset();
    prefs_ = PrefStore::Open(folder_ / "prefs.db");
    PlayerPrefs::Use(prefs_.get());
  }

  // A fresh controller on its own holder; it starts on the next frame, so a
  // test wires what it needs first.
  MainController& NewController() {
    holder_ = GameObject::Create("Controller");
    controller_ = holder_->AddComponent<MainController>();
    controller_->completionParts.storePageAddress = kStorePage;
    return *controller_;
  }
  // Leaves the game and starts it again on the same preference file.
  MainController& Restart() {
    GameObject::DestroyImmediate(holder_);
    OpenPrefs();
    return NewController();
  }

  MainController& controller() { return *controller_; }
  GameObject* Panel(const std::string& name, bool shown) { return screens_test::Panel(holder_, name, shown); }

  // The footer the game builds, with stand-in views of tabs 0, 1 and 3.
  void AddFooter() {
    Footer::Build(holder_, *controller_);
    for (int i : {0, 1, 3}) controller_->footerParts.tabsView[i] = Panel("View " + std::to_string(i), false);
  }

  // The works and creations tabs the game builds, with the game's tile;
  // shown, and switched by nothing, as the tab views are the footer's.
  void AddWorksAndCreations() {
    controller_->catalogueParts.tileTemplate = LibraryTile::Make;
    WorksScreen::BuildWorks(holder_, *controller_)->SetActive(true);
    WorksScreen::BuildCreations(holder_, *controller_)->SetActive(true);
  }

  // The offline banner the game builds, with its waiting close button.
  BuiltInBanner* AddBanner() { return OfflineBanner::Build(holder_, *controller_)->GetComponent<BuiltInBanner>(); }

  GameConfig* AddConfig(const std::string& jsonUrl) {
    auto* config = holder_->AddComponent<GameConfig>();
    config->jsonUrl = jsonUrl;
    return config;
  }

  Music* AddMusic() {
    auto* music = holder_->AddComponent<Music>();
    music->audioSource = GameObject::Create("Music", holder_)->AddComponent<AudioSource>();
    return music;
  }

  void Frames(int count = 1) { eng_.RunFrames(count); }
  void Wait(double seconds) { eng_.RunFor(seconds); }
  void PressBack() {
    eng_.input().Queue({.type = RawInputEvent::Type::KeyDown, .key = Key::Back});
    Frames();
  }

  tests::ScratchFolder folder_;
  std::unique_ptr<PrefStore> prefs_;
  Engine eng_;
  GameObject* holder_ = nullptr;
  MainController* controller_ = nullptr;
};

}  // namespace screens_test
