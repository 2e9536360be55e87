#pragma once
#include <functional>
#include <string>

namespace engine {
class GameObject;
class Image;
}  // namespace engine

// The completion dialog and the panels around it: wired by the scene into
// the application controller's completionParts.
struct CompletionParts {
  using Prefab = std::function<engine::GameObject*(engine::GameObject* parent)>;

  std::string storePageAddress;  // shared with the picture, rated in the store

  engine::GameObject* endDialog = nullptr;
  engine::GameObject* overlOfDialog = nullptr;
  engine::GameObject* endInTr = nullptr;         // shown position
  engine::GameObject* endOutTr = nullptr;        // hidden position, off screen
  engine::Image* photo = nullptr;                // shows the finished picture
  engine::GameObject* shareBttn = nullptr;       // share only: a fresh completion
  engine::GameObject* shareAndReplay = nullptr;  // share and restart: opened finished
  engine::GameObject* sureToRestartPanel = nullptr;
  engine::GameObject* congratsTxtObj = nullptr;  // the challenge line
  Prefab winEff;                                 // one particle burst
  // Where the open picture's bursts live: drawn at one fixed scale over the
  // board, whatever its zoom, and emptied when the picture is left.
  engine::GameObject* winEffHolder = nullptr;

  engine::GameObject* rateUsPanel = nullptr;
  engine::GameObject* lovePanel = nullptr;
  engine::GameObject* hatePanel = nullptr;
};
