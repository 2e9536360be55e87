// Start-up, the library screen and its panels.
#include <algorithm>
#include <cmath>

#include "library/library_item.h"
#include "library/lowest_button.h"
#include "library/main_controller.h"
#include "platform/core/log.h"
#include "platform/device/advertising_id.h"
#include "platform/device/system_language.h"
#include "platform/device/url_opener.h"
#include "platform/input/input.h"
#include "platform/loop/time.h"
#include "platform/scene/game_object.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/web/network.h"
#include "services/c_utils.h"
#include "services/saved_state.h"
#include "services/shown.h"
#include "services/sound.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

constexpr float kCellWidthPerColumn = 450;
// Narrow screens still get two columns: a width of 400 alone would give one.
constexpr int kMinColumns = 2;
using saved_state::kPolicyAcceptedKey;

// The privacy labels come in roles (policy link, panel title, terms link),
// repeated when a panel carries a label twice.
bool KeepsSceneTexts(const std::string& language) {
  // For these languages the labels keep the text set in the scene; every other language gets the
  // English texts below.
  return language == "Russian" || language == "Belarusian" || language == "Ukrainian";
}
// The order must follow the roles in textid, since Start picks an entry by index modulo 3.
constexpr const char* kEnglishPrivacyTexts[] = {"Privacy Policy", "Privacy Policy and Terms of use", "Terms of use"};

// Cells are square, and a grid the scene did not wire is skipped.
void SetGridCells(engine::GridLayoutGroup* grid, int columns, float side) {
  if (!grid) return;
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = columns;
  grid->cellSize = {side, side};
}

}  // namespace

void MainController::Start() {
  // The advertising id may arrive after this controller is destroyed. The callback holds a weak
  // token and tests it before touching Infolog, which is itself a member.
  std::weak_ptr<void> alive = LifeToken();
  engine::AdvertisingId::Request([this, alive](const std::string& id, bool trackingEnabled, const std::string& error) {
    if (alive.expired() || !Infolog) return;
    Infolog->SetText("advertisingId " + id + " " + (trackingEnabled ? "True" : "False") + " " + error);
  });
  // Must precede the preference reads below, or they would see values that are about to be
  // deleted.
  ClearPreferencesWhenAsked();
  if (PlayerPrefs::GetInt(saved_state::kGetItKey) == 1) Shown::Set(boardScreenParts.tutorialCanvas, false);
  footer_.SetFooterActive(0);
  // Sets the column count, the cell sizes and sizeofCll before the catalogue is placed in the
  // grids.
  LayoutGrids();
  catalogue_.PlaceLibrary();
  ChoseGameMusic();
  catalogue_.GetDataFromServer(catalogue_.StartAddress());

  // A first start stores 0, and the panel then returns at each start until AcceptPolice stores 1.
  if (!PlayerPrefs::HasKey(kPolicyAcceptedKey)) PlayerPrefs::SetInt(kPolicyAcceptedKey, 0);
  if (PlayerPrefs::GetInt(kPolicyAcceptedKey) != 1) Shown::Set(startPolicePanel, true);

  if (!KeepsSceneTexts(engine::SystemLanguage::Get())) {
    for (size_t i = 0; i < textid.size(); ++i) {
      // Labels 0 and 3 both get "Privacy Policy", label 4 gets the panel title, and so on for
      // repeated sets.
      if (textid[i]) textid[i]->SetText(kEnglishPrivacyTexts[i % 3]);
    }
  }
}

void MainController::ClearPreferencesWhenAsked() {
  if (!istToClearPP || preferencesCleared_) return;
  // The flag keeps the later call from Start from wiping preferences written since the scene's
  // earlier call.
  preferencesCleared_ = true;
  PlayerPrefs::DeleteAll();
}

void MainController::Update() {
  FooterParts& footer = footerParts;
  // The banner countdown runs only while the network is unreachable. Coming back online pauses it
  // here without resetting it, and it stops for good once the flag is set.
  if (!engine::Network::IsReachable() && !footer.isItTimeToBanner) {
    footer.timeToBanner -= engine::Time::deltaTime();
    if (footer.timeToBanner <= 0) footer.isItTimeToBanner = true;
  }
  // The daily part is ticked only while its tab is selected and its view is really visible,
  // parents included.
  if (footer.thisTab == 2 && footer.tabsView[2] && footer.tabsView[2]->activeInHierarchy())
    footer_.daily().Tick(engine::Time::deltaTime());
  if (engine::Input::GetKeyDown(engine::Key::Back)) {
    Shown::Set(rulesUsing, false);
    Shown::Set(policyPrivate, false);
  }
}

void MainController::LayoutGrids() {
  if (!homeCanvas) return;
  const float width = homeCanvas->rect().width;
  gridsWidth = width;
  // Rounding up keeps the share of each column at 450 or less once the minimum is passed: a width
  // of 1000 gives 2.2, so 3 columns.
  const int columns = std::max(static_cast<int>(std::ceil(width / kCellWidthPerColumn)), kMinColumns);
  for (engine::GridLayoutGroup* grid : catalogueParts.PageGrids()) {
    if (!grid) continue;
    // The gaps between columns come off first. With a width of 1000, 3 columns and a spacing of
    // 20, a cell is (1000 - 40) / 3 = 320.
    sizeofCll = (width - grid->spacing.x * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    SetGridCells(grid, columns, sizeofCll);
  }
  // These two grids take the size left in sizeofCll by the last page grid in the loop, so they
  // follow that grid's spacing and not their own.
  SetGridCells(footerParts.myJobGridLayout, columns, sizeofCll);
  SetGridCells(footerParts.createTabGridLayout, columns, sizeofCll);
}

void MainController::OnLibraryItemClicked(LibraryItem* item) {
  if (!item) return;
  Shown::Set(completionParts.congratsTxtObj, false);
  GameObject* tutorial = boardScreenParts.tutorialCanvas;
  // The tutorial comes up only while its stored key is 0; once the key is 1, Start hides the
  // canvas and this leaves it hidden.
  if (tutorial && !tutorial->activeSelf() && PlayerPrefs::GetInt(saved_state::kGetItKey) == 0) {
    tutorial->SetActive(true);
    const size_t count = tutorial->childCount();
    // Hides every child but the last, whose state is left alone. Writing i + 1 < count avoids
    // count - 1, which would wrap round for an unsigned zero.
    for (size_t i = 0; i + 1 < count; ++i) tutorial->child(i)->SetActive(false);
  }
  // The stored mark and the badge are cleared together, so the badge does not return when the tile
  // is next set up from storage. This comes before OpenPicture and does not depend on its result.
  if (item->newIs && item->newIs->activeSelf()) {
    CUtils::SetBool(saved_state::NewKey(item->itemName), false);
    item->newIs->SetActive(false);
  }
  // Sets lItemBefore, shows the loading line and the board, or refuses the pair.
  OpenPicture(item->itemName, item->colorImage, item->grayImage, item);
}

void MainController::AcceptPolice() {
  Shown::Set(startPolicePanel, false);
  // Start compares this key with 1 to decide whether the panel is needed.
  PlayerPrefs::SetInt(kPolicyAcceptedKey, 1);
}

void MainController::SetPrivaPolicyAndRulesPanel() { Shown::Toggle(privaPolicyAndRulesPanel); }
void MainController::SetPrivatePolicy() { Shown::Toggle(policyPrivate); }
void MainController::SetRulesUsing() { Shown::Toggle(rulesUsing); }
void MainController::SetStarsPanel() { Shown::Toggle(starsPanel); }

void MainController::OpenMyUrl(const std::string& url) {
  // UrlOpener refuses anything but http and https with its own log line.
  engine::UrlOpener::Open(url);
}

void MainController::CloseBanner() { Shown::Set(footerParts.builtInBanner, false); }

void MainController::OnBuiltInBannerTap() {
  Shown::Set(footerParts.builtInBanner, false);
  engine::UrlOpener::Open(completionParts.storePageAddress);
}
