#include "app/game_scene.h"

#include "app/board_screen.h"
#include "app/built_in_library.h"
#include "app/escape_key.h"
#include "app/help_panel.h"
#include "app/leave_challenge_panel.h"
#include "app/library_screen.h"
#include "app/library_tile.h"
#include "app/offline_banner.h"
#include "app/picture_opener.h"
#include "app/service_holder.h"
#include "app/toast_view.h"
#include "board/side.h"
#include "library/main_controller.h"
#include "platform/scene/game_object.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_builder.h"
#include "services/play_options.h"
#include "services/save_warning.h"
#include "services/toast.h"

namespace {

// The button on the object of that name under root, shown or not.
engine::Button* BackButton(engine::GameObject* root, std::string_view name) {
  engine::GameObject* object = root->FindDescendant(name);
  // A name that matches nothing gives null instead of failing, so the list that takes these
  // buttons can hold null entries.
  return object ? object->GetComponent<engine::Button>() : nullptr;
}
}  // namespace

void GameScene::Build(const DeploymentConfig& config, const LaunchOptions& options) {
  // The controller comes first: a deployment that clears the preferences at
  // every start must clear them before any other part reads one.
  MainController* controller = engine::GameObject::Create("MainController")->AddComponent<MainController>();
  controller->istToClearPP = config.istToClearPP;
  controller->ClearPreferencesWhenAsked();
  controller->completionParts.storePageAddress = config.storePageAddress;
  ServiceHolder::Build(config);
  PlayOptions::Apply();
  engine::Canvas* canvas = engine::UiBuilder::CreateCanvas("Canvas");
  engine::GameObject* root = canvas->gameObject();
  controller->catalogueParts.tileTemplate = LibraryTile::Make;
  BuiltInLibrary::Fill(*controller);

  LibraryScreen::Build(root, *controller);
  BoardScreen::Build(root, *controller, BoardScreen::Options{.mobile = options.mobile});
  engine::GameObject* leaveQuestion = LeaveChallengePanel::Build(root, *controller);
  OfflineBanner::Build(root, *controller);
  HelpPanel* help = HelpPanel::Build(root);
  // A challenge's clock waits while the player cannot play: a question or a
  // notice over the board.
  if (controller->boardScreenParts.side) {
    controller->boardScreenParts.side->clockHolds = {leaveQuestion, help->panel, controller->toolParts.bonusBombsPanel,
                                                     controller->toolParts.bonusBombsGettedPanel};
  }
  EscapeKey* escape = root->AddComponent<EscapeKey>();
  escape->controller = controller;
  escape->sceneRoot = root;
  escape->mustAnswer = {controller->startPolicePanel};
  if (controller->boardScreenParts.side)
    escape->leaveFrom = {controller->boardScreenParts.chalengePanel,
                         controller->boardScreenParts.side->timeIsOverPanel};
  escape->closedByBack = {controller->rulesUsing, controller->policyPrivate};
  escape->screenBacks = {BackButton(root, "pickerBackBttn"), BackButton(root, "createBackBttn"),
                         BackButton(root, "searchCloseBttn")};
  ToastView::Build(root);
  // The store has logged why; the player hears it once, here or at the first refused save.
  SaveWarning::Reset();
  if (!engine::PlayerPrefs::SavesToDisk()) SaveWarning::Tell();
  if (!options.openName.empty()) PictureOpener::Open(options.openName, *controller);
}
