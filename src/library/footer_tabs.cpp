/*
 * Switches between the footer's tabs and refreshes the one chosen. OnTabClick plays the sound,
 * SetFooterActive shows the tab's view and records its index, and DoTab then does that tab's work:
 * fetching the catalogue, showing the daily tab, or rebuilding the works or creations grid. Both
 * grids are rebuilt from name lists in the preference store, one AddTile call per name. The shared
 * opened-tile pointer is cleared when its tile is destroyed in a rebuild.
 */
#include "library/footer_tabs.h"

#include <algorithm>

#include "library/built_in_source.h"
#include "library/catalogue_parts.h"
#include "library/catalogue_sync.h"
#include "library/footer_parts.h"
#include "library/library_item.h"
#include "library/lowest_button.h"
#include "platform/core/log.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/web/network.h"
#include "services/c_utils.h"
#include "services/game_config.h"
#include "services/saved_state.h"
#include "services/shown.h"
#include "services/sound.h"
#include "services/timer.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

constexpr float kBannerOfflineSeconds = 75;
using saved_state::kCreationsKey;
using saved_state::kWorksKey;

// Removes children from the last down to `keep`, now, so the grid is rebuilt
// within the same frame. The last opened tile may be among them.
void DestroyChildrenFrom(engine::GridLayoutGroup* grid, size_t keep, LibraryItem*& opened) {
  GameObject* parent = grid->gameObject();
  // With `keep` 1 and a creator button followed by five tiles, the five go and child 0 stays.
  while (parent->childCount() > keep) {
    GameObject* child = parent->child(parent->childCount() - 1);
    if (opened && opened->gameObject() == child) opened = nullptr;
    GameObject::DestroyImmediate(child);
  }
}

// An invisible cell so a grid never shows exactly one tile.
void AddPlaceholder(engine::GridLayoutGroup* grid) {
  engine::RequireRectTransform(GameObject::Create("Empty", grid->gameObject()));
}

}  // namespace

void FooterTabs::OnTabClick(int tabIndex) {
  Sound::PlayDefaultButton();
  // The view is shown before its content is rebuilt, so the tiles DoTab adds land in a view that
  // is already on.
  SetFooterActive(tabIndex);
  DoTab(tabIndex);
}

void FooterTabs::SetFooterActive(int footerIndex) {
  for (int i = 0; i < FooterParts::kTabs; ++i) {
    if (parts_.downButtons[i]) parts_.downButtons[i]->SetActive(i == footerIndex);
    Shown::Set(parts_.tabsView[i], i == footerIndex);
  }
  parts_.thisTab = footerIndex;
}

void FooterTabs::DoTab(int tabIndex) {
  // Showing the banner lowers the due flag and refills the 75 seconds, so the next tab click does
  // not bring it up again until the flag has been raised anew.
  if (!engine::Network::IsReachable() && parts_.isItTimeToBanner) {
    parts_.timeToBanner = kBannerOfflineSeconds;
    Shown::Set(parts_.builtInBanner, true);
    parts_.isItTimeToBanner = false;
  }
  switch (tabIndex) {
    case 0:
      if (GameConfig::instance) catalogue_.GetDataFromServer(GameConfig::instance->jsonUrl);
      break;
    case 1:
      OnMyJobClick();
      break;
    case 2:
      daily_.Show();
      break;
    case 3:
      OnMakeTabClick();
      break;
    default:
      break;
  }
}

bool FooterTabs::AddTile(engine::GridLayoutGroup* grid, const std::string& name, std::shared_ptr<engine::Texture> color,
                         std::shared_ptr<engine::Texture> gray) {
  if (const std::string why = CUtils::PictureNameProblem(name); !why.empty()) {
    // The lists are stored text; a name like this must never reach a file path.
    engine::Log::Error("Skipping a stored picture name: " + why);
    return false;
  }
  LibraryItem* item = catalogue_.MakeTile();
  if (!item) return false;
  // Set before the images: the second image makes the tile update itself, and that update looks up
  // its status by this name. With either image null the tile has the name alone and loads its own
  // files when it is set up.
  item->itemName = name;
  if (color && gray) {
    item->SetColorImage(std::move(color));
    item->ApplyNoColorImage(std::move(gray));
  }
  CatalogueSync::PutTile(item->gameObject(), grid->gameObject(), false);
  return true;
}

void FooterTabs::OnMyJobClick() {
  if (!parts_.myJobGridLayout) return;
  DestroyChildrenFrom(parts_.myJobGridLayout, 0, opened_);
  const auto& builtInNames = pictures_.builtInNames;
  const auto& coloredSprites = pictures_.coloredSprites;
  const auto& noColoredSprites = pictures_.noColoredSprites;
  int tiles = 0;
  for (const std::string& name : CUtils::BuildListFromString(PlayerPrefs::GetString(kWorksKey))) {
    // A built-in picture shows at once; any other reads its cache files itself.
    const size_t k =
        static_cast<size_t>(std::find(builtInNames.begin(), builtInNames.end(), name) - builtInNames.begin());
    // A name that is not built in gives k equal to the size of the name list and fails the first
    // test. The other two guard the indexing, as the image lists may be shorter than the names.
    const bool builtIn = k < builtInNames.size() && k < coloredSprites.size() && k < noColoredSprites.size();
    // Must come before the images are read. The two local names are references to the lists passed
    // here, so the entries used below are the filled ones.
    if (builtIn && pictures_.builtInSource)
      pictures_.builtInSource->Fill(k, pictures_.coloredSprites, pictures_.noColoredSprites);
    // The bool adds 1 or 0, so a refused name does not count: a list holding nothing but refused
    // names still shows the "no jobs" view.
    tiles += AddTile(parts_.myJobGridLayout, name, builtIn ? coloredSprites[k] : nullptr,
                     builtIn ? noColoredSprites[k] : nullptr);
  }
  Shown::Set(parts_.noJobs, tiles == 0);
  if (tiles == 1) AddPlaceholder(parts_.myJobGridLayout);
}

void FooterTabs::OnMakeTabClick() {
  // Brings back the list even if the creator screen was left open, and does so before the early
  // return for an unwired grid.
  Shown::Set(parts_.createListObjs, true);
  Shown::Set(parts_.makeScreen, false);
  if (!parts_.createTabGridLayout) return;
  DestroyChildrenFrom(parts_.createTabGridLayout, 1, opened_);
  int tiles = 0;
  for (const std::string& name : CUtils::BuildListFromString(PlayerPrefs::GetString(kCreationsKey))) {
    tiles += AddTile(parts_.createTabGridLayout, name, nullptr, nullptr);
  }
  // The creator button already takes one cell, so the grid would show a single cell at zero
  // creations; the works grid has no such button and gets there at one tile.
  if (tiles == 0) AddPlaceholder(parts_.createTabGridLayout);
}

void FooterTabs::OnBackFromCreateScreen() {
  Shown::Set(parts_.createListObjs, true);
  Shown::Set(parts_.makeScreen, false);
}
