#pragma once
#include <string>

#include "platform/scene/component.h"

// Deployment settings of the catalogue: the five addresses, the store's access
// key and where new tiles go. Filled in at start from the configuration file
// and the environment; the key is only ever handed to the web request.
class GameConfig : public engine::Component {
 public:
  static inline GameConfig* instance = nullptr;

  std::string jsonUrl, jsonUrlTwo, jsonUrlThree, jsonUrlFore, jsonUrlFive;
  bool addItemsToTop = true;

  // Where a new catalogue tile goes; at the top while no configuration is loaded.
  static bool NewTilesGoToTop() { return !instance || instance->addItemsToTop; }

  const std::string& accessKey() const { return accessKey_; }
  void SetAccessKey(std::string key) { accessKey_ = std::move(key); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::string accessKey_;
};
