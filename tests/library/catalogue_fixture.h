#pragma once
// The library's catalogue side built from real parts: a headless engine, a
// real preference file and data folder, the controller with its page grids,
// holding container and a small tile template, the configuration with the
// store's key, and demo web stores on loopback serving documents and PNG
// pictures written here.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/library_screen.h"
#include "app/library_tile.h"
#include "library/library_item.h"
#include "library/main_controller.h"
#include "platform/device/url_opener.h"
#include "platform/images/image_codec.h"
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
#include "platform/ui/ui_builder.h"
#include "platform/web/network.h"
#include "services/c_utils.h"
#include "services/game_config.h"
#include "services/state_of_game.h"
#include "store/demo_store.h"
#include "support/data_log_capture.h"
#include "support/data_scratch_folder.h"
#include "support/work_wait.h"

namespace catalogue_test {

using namespace engine;
using tessera::store::DemoStore;
using tessera::store::ImageFault;
using tessera::store::StoreFaults;
using Names = std::vector<std::string>;

inline constexpr const char* kKey = "k3y-51a7-must-never-show";
inline constexpr float kCellSize = 300;
inline constexpr int kChallengePage = 10;

// These tests run the start-up steps of the library themselves, so the
// controller's own start sequence is left out.
class LibraryController : public MainController {
 protected:
  void Start() override {}
};

// One catalogue entry as the store serves it; images live on the store.
struct Entry {
  std::string name;
  std::string category = "pop";
  bool challenge = false;
  bool withUrl = false;
  std::string url;
};

inline std::string Document(const std::vector<Entry>& entries) {
  nlohmann::json items = nlohmann::json::array();
  for (const Entry& e : entries) {
    nlohmann::json item = {{"itemName", e.name},
                           {"colorImageUrl", "{{store}}/images/color/" + e.name + ".png"},
                           {"grayImageUrl", "{{store}}/images/gray/" + e.name + ".png"},
                           {"category", e.category}};
    if (e.challenge) item["challenge"] = true;
    if (e.withUrl) item["withUrl"] = true;
    if (!e.url.empty()) item["url"] = e.url;
    items.push_back(item);
  }
  return nlohmann::json{{"items", items}}.dump(2);
}

// A 4 × 4 picture whose colour is made from the name, so every picture and
// its grey twin tell apart by one pixel.
inline Texture Picture(const std::string& name, bool grey) {
  const auto hash = std::hash<std::string>{}(name);
  Color32 colour{static_cast<uint8_t>(hash), static_cast<uint8_t>(hash >> 8), static_cast<uint8_t>(hash >> 16), 255};
  if (grey) {
    const auto level = static_cast<uint8_t>((colour.r * 3 + colour.g * 6 + colour.b) / 10);
    colour = {level, level, level, 255};
  }
  Texture picture(4, 4);
  picture.Fill(colour);
  return picture;
}

inline void WritePng(const std::filesystem::path& file, const Texture& picture) {
  std::filesystem::create_directories(file.parent_path());
  ASSERT_TRUE(DataFolder::WriteAll(file, ImageCodec::EncodePng(picture)));
}

inline Color32 ShownPixel(const LibraryItem* tile) {
  const auto& texture = tile->image->sprite().texture;
  return texture ? texture->GetPixel32(0, 0) : Color32{};
}

class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataFolder::SetRoot(folder_ / "data");
    PlayerPrefs::Use(prefs_.get());
    Network::SetOverride(std::nullopt);
    UrlOpener::ClearRequests();
    StateOfGame::Reset();
    BuildScene();
  }

  void TearDown() override {
    for (auto& store : stores_) store->Stop();
    DestroyScene();
    Network::SetOverride(std::nullopt);
    PlayerPrefs::Use(nullptr);
    EXPECT_EQ(log_.text().find(kKey), std::string::npos) << "the access key reached the log";
  }

  // A run of the game ends and the next one starts on the same device.
  void Restart() {
    DestroyScene();
    BuildScene();
  }

  // The library screen and the tile template the game builds, around a
  // controller whose own start sequence the tests run step by step.
  void BuildScene() {
    root_ = UiBuilder::CreateCanvas("Canvas")->gameObject();
    config_ = GameObject::Create("config", root_)->AddComponent<GameConfig>();
    config_->SetAccessKey(kKey);
    controller_ = GameObject::Create("controller", root_)->AddComponent<LibraryController>();
    controller_->sizeofCll = kCellSize;
    controller_->catalogueParts.catalogueTimeoutSeconds = 5;
    controller_->catalogueParts.tileTemplate = LibraryTile::Make;
    LibraryScreen::Build(root_, *controller_);
    // Every page shown at once, as if each had been switched to: tiles set
    // themselves up wherever they land.
    for (GridLayoutGroup* grid : controller_->catalogueParts.PageGrids()) grid->gameObject()->SetActive(true);
    stand_ = GameObject::Create("stand", root_);
    stand_->SetActive(false);
  }

  void DestroyScene() {
    if (root_) GameObject::DestroyImmediate(root_);
    root_ = nullptr;
    controller_ = nullptr;
    config_ = nullptr;
    stand_ = nullptr;
  }

  // A tile is made on a hidden stand, given its fields, then moved into its
  // grid, where its set-up runs.
  LibraryItem* NewTile() const { return LibraryTile::Make(stand_)->GetComponent<LibraryItem>(); }
  static void Place(LibraryItem* tile, GameObject* grid) { tile->gameObject()->SetParent(grid); }
  // Shown again, as when its page is switched to: the set-up runs once more.
  static void Reactivate(LibraryItem* tile) {
    tile->gameObject()->SetActive(false);
    tile->gameObject()->SetActive(true);
  }

  // A store on loopback serving `catalogue` ("{{store}}" marks its address)
  // and a colour and grey picture for each of `pictures`.
  DemoStore& StartStore(const std::string& catalogue, const std::vector<std::string>& pictures) {
    const auto content = folder_ / ("store" + std::to_string(stores_.size()));
    std::filesystem::create_directories(content);
    EXPECT_TRUE(DataFolder::WriteAll(content / "catalogue.json", catalogue));
    for (const std::string& name : pictures) {
      WritePng(content / "images" / "color" / (name + ".png"), Picture(name, false));
      WritePng(content / "images" / "gray" / (name + ".png"), Picture(name, true));
    }
    WritePng(content / "faults" / "not_square.png", Texture(6, 3));
    stores_.push_back(std::make_unique<DemoStore>(content, kKey));
    EXPECT_TRUE(stores_.back()->Start(0));
    return *stores_.back();
  }

  DemoStore& StartStore(const std::vector<Entry>& entries) {
    std::vector<std::string> names;
    for (const Entry& e : entries) names.push_back(e.name);
    return StartStore(Document(entries), names);
  }

  // Until every fetch and every picture download has finished.
  void Settle() { ASSERT_TRUE(tests::WaitUntilIdle(eng_)); }

  void Fetch(const std::string& url) {
    controller_->catalogueSync().GetDataFromServer(url);
    Settle();
  }

  GameObject* Page(int index) const { return controller_->catalogueParts.PageGrids()[index]->gameObject(); }

  static std::vector<LibraryItem*> Tiles(const GameObject* container) {
    std::vector<LibraryItem*> tiles;
    for (const auto& child : container->children()) {
      if (auto* tile = child->GetComponent<LibraryItem>()) tiles.push_back(tile);
    }
    return tiles;
  }

  static std::vector<std::string> NamesIn(const GameObject* container) {
    std::vector<std::string> names;
    for (LibraryItem* tile : Tiles(container)) names.push_back(tile->itemName);
    return names;
  }

  // Every tile named `name` on any page or in the holding container.
  std::vector<LibraryItem*> TilesNamed(const std::string& name) const {
    std::vector<LibraryItem*> found;
    std::vector<const GameObject*> containers{controller_->catalogueParts.downloadObjsTr};
    for (int i = 0; i < 11; ++i) containers.push_back(Page(i));
    for (const GameObject* container : containers) {
      for (LibraryItem* tile : Tiles(container)) {
        if (tile->itemName == name) found.push_back(tile);
      }
    }
    return found;
  }

  int StoreRequests(const std::string& pathPart = "") const {
    int count = 0;
    for (const std::string& line : log_.lines()) {
      if (line.find("Demo store: GET") != std::string::npos && line.find(pathPart) != std::string::npos) ++count;
    }
    return count;
  }

  int LinesWith(const std::string& part) const {
    const auto lines = log_.lines();
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; }));
  }

  tests::LogCapture log_;
  tests::ScratchFolder folder_;
  std::unique_ptr<PrefStore> prefs_ = PrefStore::Open(folder_ / "prefs.sqlite");
  Engine eng_{EngineOptions{.headless = true, .virtualClock = true}};
  std::vector<std::unique_ptr<DemoStore>> stores_;
  GameObject* root_ = nullptr;
  GameObject* stand_ = nullptr;
  GameConfig* config_ = nullptr;
  LibraryController* controller_ = nullptr;
};

}  // namespace catalogue_test
