#pragma once
#include "app/deployment_config.h"
#include "app/launch_options.h"

class MainController;

// Builds the game's one scene: the service holder, the canvas and the
// screens. Everything a scene file would hold is made here in code.
class GameScene {
 public:
  // The controller that starts the game, owned by the scene.
  static MainController& Build(const DeploymentConfig& config, const LaunchOptions& options);
};
