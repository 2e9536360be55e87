#include "app/game_scene.h"

#include "app/service_holder.h"
#include "app/settings_screen.h"
#include "app/toast_view.h"
#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/ui_builder.h"
#include "services/music.h"

void GameScene::Build(const DeploymentConfig& config, const LaunchOptions&) {
  ServiceHolder::Build(config);
  engine::Canvas* canvas = engine::UiBuilder::CreateCanvas("Canvas");
  SettingsScreen::Build(canvas->gameObject());
  ToastView::Build(canvas->gameObject());
  if (Music::instance) Music::instance->Play(Music::Type::MainMusic1);
}
