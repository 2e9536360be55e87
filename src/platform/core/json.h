#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/log.h"

namespace engine {

using Json = nlohmann::json;

// Downloaded and saved documents may be broken; this answers std::nullopt
// with one log line instead of throwing. `what` names the document in the log.
inline std::optional<Json> ParseJson(std::string_view text, std::string_view what = "document") {
  try {
    return Json::parse(text);
  } catch (const Json::exception& error) {
    Log::Warning("Could not parse " + std::string(what) + ": " + error.what());
    return std::nullopt;
  }
}

}  // namespace engine
