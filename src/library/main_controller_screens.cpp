// Start-up, footer tabs, works and creations, leaving a challenge.
#include <algorithm>
#include <cmath>

#include "board/side.h"
#include "library/library_item.h"
#include "library/lowest_button.h"
#include "library/main_controller.h"
#include "platform/advertising_id.h"
#include "platform/button.h"
#include "platform/game_object.h"
#include "platform/gallery_picker.h"
#include "platform/grid_layout_group.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/network.h"
#include "platform/player_prefs.h"
#include "platform/rect_transform.h"
#include "platform/system_language.h"
#include "platform/text.h"
#include "platform/time.h"
#include "platform/url_opener.h"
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
constexpr float kCellWidthPerColumn = 450;
constexpr int kMinColumns = 2;
using saved_state::kPolicyAcceptedKey;
using saved_state::kWorksKey;
using saved_state::kCreationsKey;

// The privacy labels come in roles (policy link, panel title, terms link),
// repeated when a panel carries a label twice.
bool KeepsSceneTexts(const std::string& language) {
  return language == "Russian" || language == "Belarusian" || language == "Ukrainian";
}
constexpr const char* kEnglishPrivacyTexts[] = {"Privacy Policy", "Privacy Policy and Terms of use", "Terms of use"};

void SetGridCells(engine::GridLayoutGroup* grid, int columns, float side) {
  if (!grid) return;
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = columns;
  grid->cellSize = {side, side};
}

// Removes children from the last down to `keep`, now, so the grid is rebuilt
// within the same frame. The last opened tile may be among them.
void DestroyChildrenFrom(engine::GridLayoutGroup* grid, size_t keep, LibraryItem*& opened) {
  GameObject* parent = grid->gameObject();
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

void MainController::Start() {
  std::weak_ptr<void> alive = LifeToken();
  engine::AdvertisingId::Request([this, alive](const std::string& id, bool trackingEnabled, const std::string& error) {
    if (alive.expired() || !Infolog) return;
    Infolog->SetText("advertisingId " + id + " " + (trackingEnabled ? "True" : "False") + " " + error);
  });
  ClearPreferencesWhenAsked();
  if (PlayerPrefs::GetInt(saved_state::kGetItKey) == 1) Shown::Set(tutorialCanvas, false);
  if (LowestButton* unused = downButtons[2]) {
    if (auto* button = unused->gameObject()->GetComponent<engine::Button>()) button->SetInteractable(false);
  }
  SetFooterActive(0);
  LayoutGrids();
  PlaceLibrary();
  ChoseGameMusic();
  GetDataFromServer(StartAddress());

  if (!PlayerPrefs::HasKey(kPolicyAcceptedKey)) PlayerPrefs::SetInt(kPolicyAcceptedKey, 0);
  if (PlayerPrefs::GetInt(kPolicyAcceptedKey) != 1) Shown::Set(startPolicePanel, true);

  if (!KeepsSceneTexts(engine::SystemLanguage::Get())) {
    for (size_t i = 0; i < textid.size(); ++i) {
      if (textid[i]) textid[i]->SetText(kEnglishPrivacyTexts[i % 3]);
    }
  }
}

void MainController::ClearPreferencesWhenAsked() {
  if (!istToClearPP || preferencesCleared_) return;
  preferencesCleared_ = true;
  PlayerPrefs::DeleteAll();
}

void MainController::Update() {
  if (!engine::Network::IsReachable() && !isItTimeToBanner) {
    timeToBanner -= engine::Time::deltaTime();
    if (timeToBanner <= 0) isItTimeToBanner = true;
  }
  if (engine::Input::GetKeyDown(engine::Key::Back)) {
    Shown::Set(rulesUsing, false);
    Shown::Set(policyPrivate, false);
  }
}

void MainController::SureToLeaveImage() {
  Shown::Set(wanttoLeaveImagePanel, false);
  sureLeave = true;
  isReplay = false;
  Shown::Set(chalengePanel, false);
  if (side) {
    Shown::Set(side->timeIsOverPanel, false);
    Shown::Set(side->timerPanel, false);
  }
  OnMainBackClick();
}

void MainController::CloseWantToLeaveImagePanel() { Shown::Set(wanttoLeaveImagePanel, false); }

void MainController::OnTabClick(int tabIndex) {
  Sound::PlayDefaultButton();
  SetFooterActive(tabIndex);
  DoTab(tabIndex);
}

void MainController::SetFooterActive(int footerIndex) {
  for (int i = 0; i < kTabs; ++i) {
    if (downButtons[i]) downButtons[i]->SetActive(i == footerIndex);
    Shown::Set(tabsView[i], i == footerIndex);
  }
  thisTab = footerIndex;
}

void MainController::DoTab(int tabIndex) {
  if (!engine::Network::IsReachable() && isItTimeToBanner) {
    timeToBanner = kBannerOfflineSeconds;
    Shown::Set(builtInBanner, true);
    isItTimeToBanner = false;
  }
  switch (tabIndex) {
    case 0:
      if (GameConfig::instance) GetDataFromServer(GameConfig::instance->jsonUrl);
      break;
    case 1:
      OnMyJobClick();
      break;
    case 3:
      OnMakeTabClick();
      break;
    default:
      break;
  }
}

void MainController::LayoutGrids() {
  if (!homeCanvas) return;
  const float width = homeCanvas->rect().width;
  const int columns = std::max(static_cast<int>(std::ceil(width / kCellWidthPerColumn)), kMinColumns);
  for (engine::GridLayoutGroup* grid : PageGrids()) {
    if (!grid) continue;
    sizeofCll = (width - grid->spacing.x * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    SetGridCells(grid, columns, sizeofCll);
  }
  SetGridCells(myJobGridLayout, columns, sizeofCll);
  SetGridCells(createTabGridLayout, columns, sizeofCll);
}

void MainController::OnLibraryItemClicked(LibraryItem* item) {
  if (!item) return;
  Shown::Set(congratsTxtObj, false);
  if (brushBttn) Shown::Set(brushBttn->gameObject(), true);
  if (bombBttn) Shown::Set(bombBttn->gameObject(), true);
  if (tutorialCanvas && !tutorialCanvas->activeSelf() && PlayerPrefs::GetInt(saved_state::kGetItKey) == 0) {
    tutorialCanvas->SetActive(true);
    const size_t count = tutorialCanvas->childCount();
    for (size_t i = 0; i + 1 < count; ++i) tutorialCanvas->child(i)->SetActive(false);
  }
  if (item->newIs && item->newIs->activeSelf()) {
    CUtils::SetBool(saved_state::NewKey(item->itemName), false);
    item->newIs->SetActive(false);
  }
  // Sets lItemBefore, shows the loading line and the board, or refuses the pair.
  OpenPicture(item->itemName, item->colorImage, item->grayImage, item);
}

void MainController::AcceptPolice() {
  Shown::Set(startPolicePanel, false);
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

void MainController::CloseBanner() { Shown::Set(builtInBanner, false); }

void MainController::OnBuiltInBannerTap() {
  Shown::Set(builtInBanner, false);
  engine::UrlOpener::Open(storePageAddress);
}

bool MainController::AddTile(engine::GridLayoutGroup* grid, const std::string& name,
                             std::shared_ptr<engine::Texture> color, std::shared_ptr<engine::Texture> gray) {
  if (const std::string why = CUtils::PictureNameProblem(name); !why.empty()) {
    // The lists are stored text; a name like this must never reach a file path.
    engine::Log::Error("Skipping a stored picture name: " + why);
    return false;
  }
  LibraryItem* item = MakeTile();
  if (!item) return false;
  item->itemName = name;
  if (color && gray) {
    item->SetColorImage(std::move(color));
    item->ApplyNoColorImage(std::move(gray));
  }
  PutTile(item->gameObject(), grid->gameObject(), false);
  return true;
}

void MainController::OnMyJobClick() {
  if (!myJobGridLayout) return;
  DestroyChildrenFrom(myJobGridLayout, 0, lItemBefore);
  int tiles = 0;
  for (const std::string& name : CUtils::BuildListFromString(PlayerPrefs::GetString(kWorksKey))) {
    // A built-in picture shows at once; any other reads its cache files itself.
    const size_t k = static_cast<size_t>(std::find(builtInNames.begin(), builtInNames.end(), name) - builtInNames.begin());
    const bool builtIn = k < builtInNames.size() && k < coloredSprites.size() && k < noColoredSprites.size();
    tiles += AddTile(myJobGridLayout, name, builtIn ? coloredSprites[k] : nullptr,
                     builtIn ? noColoredSprites[k] : nullptr);
  }
  Shown::Set(noJobs, tiles == 0);
  if (tiles == 1) AddPlaceholder(myJobGridLayout);
}

void MainController::OnMakeTabClick() {
  Shown::Set(createListObjs, true);
  Shown::Set(makeScreen, false);
  if (!createTabGridLayout) return;
  DestroyChildrenFrom(createTabGridLayout, 1, lItemBefore);
  int tiles = 0;
  for (const std::string& name : CUtils::BuildListFromString(PlayerPrefs::GetString(kCreationsKey))) {
    tiles += AddTile(createTabGridLayout, name, nullptr, nullptr);
  }
  if (tiles == 0) AddPlaceholder(createTabGridLayout);
}

void MainController::OnMakeButtonClick() {
  Sound::PlayDefaultButton();
  Timer::Schedule(this, 0, [] {
    engine::GalleryPicker::Request([](const std::string& path) {
      if (path.empty()) return;
      engine::Log::Info("The picture creator is not there yet; picked photo left unused: " + path);
    });
  });
}

void MainController::OnBackFromCreateScreen() {
  Shown::Set(createListObjs, true);
  Shown::Set(makeScreen, false);
}
