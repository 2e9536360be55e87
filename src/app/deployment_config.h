#pragma once
#include <optional>
#include <string>

class GameConfig;

// Settings of one deployment of the game: where the catalogue and the store
// page are. Read from a JSON file; the store's access key only from the
// environment, so it is never in a file of the repository.
struct DeploymentConfig {
  std::string jsonUrl, jsonUrlTwo, jsonUrlThree, jsonUrlFore, jsonUrlFive;
  bool addItemsToTop = true;
  std::string storePageAddress;
  std::string originalJsonSite;  // the loading-video setting
  bool istToClearPP = false;
  std::string accessKey;

  // An empty path gives the defaults. A file that cannot be read or parsed
  // is logged and gives nothing.
  static std::optional<DeploymentConfig> Load(const std::string& path);
  void ApplyTo(GameConfig& config) const;
};
