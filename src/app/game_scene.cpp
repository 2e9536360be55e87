#include "app/game_scene.h"

#include "app/board_screen.h"
#include "app/built_in_library.h"
#include "app/picture_opener.h"
#include "app/leave_challenge_panel.h"
#include "app/library_screen.h"
#include "app/library_tile.h"
#include "app/offline_banner.h"
#include "app/service_holder.h"
#include "app/toast_view.h"
#include "library/main_controller.h"
#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/ui_builder.h"

void GameScene::Build(const DeploymentConfig& config, const LaunchOptions& options) {
  ServiceHolder::Build(config);
  engine::Canvas* canvas = engine::UiBuilder::CreateCanvas("Canvas");
  engine::GameObject* root = canvas->gameObject();
  MainController* controller = engine::GameObject::Create("MainController")->AddComponent<MainController>();
  controller->storePageAddress = config.storePageAddress;
  controller->istToClearPP = config.istToClearPP;
  controller->tileTemplate = LibraryTile::Make;
  BuiltInLibrary::Fill(*controller);

  LibraryScreen::Build(root, *controller);
  BoardScreen::Build(root, *controller, BoardScreen::Options{.mobile = options.mobile});
  LeaveChallengePanel::Build(root, *controller);
  OfflineBanner::Build(root, *controller);
  ToastView::Build(root);
  if (!options.openName.empty()) PictureOpener::Open(options.openName, *controller);
}
