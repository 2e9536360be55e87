/*
 * Opens one picture by name, trying three sources in a fixed order: a challenge in the synced
 * catalogue, a built-in picture, then a pair of cached image files. The last two go straight to
 * the controller's OpenPicture, whose answer is returned. A challenge is put off to a timer and
 * clicked through its library tile. Names that cannot be used and images that are not found are
 * logged.
 */
#include "app/picture_opener.h"

#include <algorithm>
#include <memory>

#include "library/built_in_source.h"
#include "library/library_item.h"
#include "library/main_controller.h"
#include "library/my_switcher_pages.h"
#include "platform/core/log.h"
#include "platform/images/texture.h"
#include "platform/loop/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/grid_layout_group.h"
#include "services/c_utils.h"
#include "services/saved_state.h"
#include "services/timer.h"

namespace {

// The callback fills a local by reference, so this counts on LoadFromLocal calling it before it
// returns. If it is not called, the result stays null, which Open takes as not cached.
std::shared_ptr<engine::Texture> Cached(const std::string& fileName) {
  std::shared_ptr<engine::Texture> picture;
  CUtils::LoadFromLocal([&picture](std::shared_ptr<engine::Texture> loaded) { picture = std::move(loaded); },
                        CUtils::GetLocalPath(fileName));
  return picture;
}

struct PlacedTile {
  LibraryItem* tile = nullptr;
  int page = -1;
};

// The tile a library page holds for the picture, set up or not yet.
PlacedTile FindTile(const std::string& name, const MainController& controller) {
  const auto grids = controller.catalogueParts.PageGrids();
  for (size_t page = 0; page < grids.size(); ++page) {
    // An empty grid is skipped but still counted, because the index is returned as the page number
    // for SwitchPage.
    if (!grids[page]) continue;
    for (const auto& child : grids[page]->gameObject()->children()) {
      auto* tile = child->GetComponent<LibraryItem>();
      if (tile && (tile->itemName == name || (tile->lItem && tile->lItem->itemName == name)))
        return {tile, static_cast<int>(page)};
    }
  }
  // No match gives a null tile and page -1, so the caller has to test the tile before using the
  // page.
  return {};
}

MySwitcherPages* PageSwitcher() {
  for (const auto& root : engine::Engine::Get().roots()) {
    if (auto* switcher = root->GetComponentInChildren<MySwitcherPages>(true)) return switcher;
  }
  return nullptr;
}

// Opens the challenge through its tile, as a tap does: its page is shown
// first, so the tile has set itself up (a won challenge has lost its flag)
// and the challenge page has counted what is open.
void OpenThroughTile(const std::string& name, MainController& controller) {
  const PlacedTile placed = FindTile(name, controller);
  if (placed.tile) {
    if (MySwitcherPages* switcher = PageSwitcher()) switcher->SwitchPage(placed.page);
    // Tested after the page switch, not before it: a tile that still lacks either image is not
    // clicked and falls through to the log line.
    if (placed.tile->colorImage && placed.tile->grayImage) {
      placed.tile->OnClick();
      return;
    }
  }
  engine::Log::Error("Cannot open the challenge \"" + name + "\": the library has no tile ready for it");
}

}  // namespace

bool PictureOpener::Open(const std::string& name, MainController& controller) {
  if (const std::string why = CUtils::PictureNameProblem(name); !why.empty()) {
    engine::Log::Error("Cannot open the picture: its name cannot be used: " + why);
    return false;
  }
  if (controller.catalogueSync().ChallengeOf(name)) {
    // Its tile is made when the controller places the library, at its start.
    MainController* opener = &controller;
    // The name is copied into the task because the caller's string may be gone when it runs. True
    // therefore means only that the opening was scheduled; a tile not found later is just logged.
    Timer::Schedule(opener, 0, [name, opener] { OpenThroughTile(name, *opener); });
    return true;
  }
  const auto& names = controller.catalogueParts.builtInNames;
  if (const auto found = std::find(names.begin(), names.end(), name); found != names.end()) {
    // One index serves the name list and both sprite lists, so the three must keep the same order.
    const size_t i = static_cast<size_t>(found - names.begin());
    // Fill is given both sprite lists and has to run before their element i is read below.
    if (controller.catalogueParts.builtInSource)
      controller.catalogueParts.builtInSource->Fill(i, controller.catalogueParts.coloredSprites,
                                                    controller.catalogueParts.noColoredSprites);
    return controller.OpenPicture(name, controller.catalogueParts.coloredSprites[i],
                                  controller.catalogueParts.noColoredSprites[i], nullptr);
  }
  auto color = Cached(saved_state::ColorImageFile(name));
  auto gray = Cached(saved_state::GrayImageFile(name));
  if (!color || !gray) {
    engine::Log::Error("Cannot open the picture \"" + name + "\": it is neither built in nor in the picture cache");
    return false;
  }
  return controller.OpenPicture(name, std::move(color), std::move(gray), nullptr);
}
