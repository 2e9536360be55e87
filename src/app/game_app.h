#pragma once
#include "app/deployment_config.h"
#include "app/launch_options.h"
#include "app/script.h"

// One run of the game: sets up the engine and its services, builds the
// scene, plays the frames (and the script), and leaves everything saved.
class GameApp {
 public:
  explicit GameApp(LaunchOptions options) : options_(std::move(options)) {}
  int Run();

 private:
  int Play(const DeploymentConfig& config, Script script);
  LaunchOptions options_;
};
