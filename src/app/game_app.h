#pragma once
#include "app/launch_options.h"

// One run of the game: sets up the engine and its services, builds the
// scene, plays the frames (and the script), and leaves everything saved.
class GameApp {
 public:
  explicit GameApp(LaunchOptions options) : options_(std::move(options)) {}
  int Run();

 private:
  LaunchOptions options_;
};
