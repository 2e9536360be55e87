#pragma once

struct DeploymentConfig;
namespace engine {
class GameObject;
}

// The loading screen over the library at start: a slowly scrolling pattern,
// a card playing the loading clip (chosen by the deployment's
// OriginalJsonSite), the spinning mark, and a back button that appears late.
// A tap anywhere ends it; it also ends with its clip.
class LoadingScreen {
 public:
  static constexpr int kCanvasOrder = 50;  // over every screen and panel
  static constexpr int kClipCount = 3;

  // The root, shown; it hides itself when done.
  static engine::GameObject* Build(const DeploymentConfig& config);
};
