/*
 * Turns an optional JSON file and one environment variable into the deployment's settings, then
 * copies part of them into the game's configuration. Load starts from the defaults and overwrites
 * only what the file gives properly, so a partial file is valid.
 */
#include "app/deployment_config.h"

#include <cstdlib>

#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/storage/data_folder.h"
#include "services/game_config.h"

namespace {

// A missing name or a value of another type leaves out untouched, so the default survives without
// an error.
void ReadString(const engine::Json& json, const char* name, std::string& out) {
  if (auto it = json.find(name); it != json.end() && it->is_string()) out = it->get<std::string>();
}

void ReadBool(const engine::Json& json, const char* name, bool& out) {
  if (auto it = json.find(name); it != json.end() && it->is_boolean()) out = it->get<bool>();
}

}  // namespace

std::optional<DeploymentConfig> DeploymentConfig::Load(const std::string& path) {
  DeploymentConfig config;
  // Read before the path is looked at, so the key also arrives when there is no file.
  if (const char* key = std::getenv("TESSERA_STORE_KEY")) config.accessKey = key;
  if (path.empty()) return config;
  auto text = engine::DataFolder::ReadText(path);
  if (!text) {
    engine::Log::Error("cannot read the configuration file " + path);
    return std::nullopt;
  }
  auto json = engine::ParseJson(*text, "configuration file");
  if (!json || !json->is_object()) {
    if (json) engine::Log::Error("the configuration file is not a JSON object: " + path);
    return std::nullopt;
  }
  ReadString(*json, "jsonUrl", config.jsonUrl);
  ReadString(*json, "jsonUrlTwo", config.jsonUrlTwo);
  ReadString(*json, "jsonUrlThree", config.jsonUrlThree);
  ReadString(*json, "jsonUrlFore", config.jsonUrlFore);
  ReadString(*json, "jsonUrlFive", config.jsonUrlFive);
  ReadBool(*json, "addItemsToTop", config.addItemsToTop);
  ReadString(*json, "storePageAddress", config.storePageAddress);
  ReadString(*json, "OriginalJsonSite", config.originalJsonSite);
  ReadBool(*json, "istToClearPP", config.istToClearPP);
  // Only the presence of these names is checked; their values are never read.
  if (json->contains("accessKey") || json->contains("secret-key")) {
    engine::Log::Warning("the configuration file holds an access key; it is ignored, set TESSERA_STORE_KEY instead");
  }
  return config;
}

// Copies the catalogue settings and the key; the other fields stay in this struct for callers to
// read.
void DeploymentConfig::ApplyTo(GameConfig& config) const {
  config.jsonUrl = jsonUrl;
  config.jsonUrlTwo = jsonUrlTwo;
  config.jsonUrlThree = jsonUrlThree;
  config.jsonUrlFore = jsonUrlFore;
  config.jsonUrlFive = jsonUrlFive;
  config.addItemsToTop = addItemsToTop;
  config.SetAccessKey(accessKey);
}
