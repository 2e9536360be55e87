#include "app/game_scene.h"

#include "app/board_screen.h"
#include "app/built_in_opener.h"
#include "app/service_holder.h"
#include "app/settings_screen.h"
#include "app/toast_view.h"
#include "library/main_controller.h"
#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/ui_builder.h"

void GameScene::Build(const DeploymentConfig& config, const LaunchOptions& options) {
  ServiceHolder::Build(config);
  engine::Canvas* canvas = engine::UiBuilder::CreateCanvas("Canvas");
  MainController* controller = engine::GameObject::Create("MainController")->AddComponent<MainController>();
  controller->storePageAddress = config.storePageAddress;
  // Until the library arrives the settings panel is the start screen.
  controller->canvasOfHome = SettingsScreen::Build(canvas->gameObject());
  BoardScreen::Build(canvas->gameObject(), *controller, BoardScreen::Options{.mobile = options.mobile});
  ToastView::Build(canvas->gameObject());
  controller->ChoseGameMusic();
  if (!options.openName.empty()) BuiltInOpener::Open(options.openName, *controller);
}
