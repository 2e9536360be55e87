// The deployment's configuration file: any bytes. Whatever the file says, the
// store's access key is the one from the environment, or none.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/deployment_config.h"
#include "fuzz_support.h"
#include "services/game_config.h"

namespace {

constexpr const char* kEnvironmentKey = "key-from-the-environment";

const std::string& ScratchFile() {
  static const std::string path = [] {
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder && *folder ? folder : "/tmp") + "/tessera-fuzz-config-" + std::to_string(::getpid()) +
           ".json";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  // The last byte decides whether the environment holds a key, so the file
  // is tried against both.
  const bool keyInEnvironment = size == 0 || (data[size - 1] & 1);
  if (keyInEnvironment) {
    ::setenv("TESSERA_STORE_KEY", kEnvironmentKey, 1);
  } else {
    ::unsetenv("TESSERA_STORE_KEY");
  }
  {
    std::ofstream file(ScratchFile(), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const auto config = DeploymentConfig::Load(ScratchFile());
  std::remove(ScratchFile().c_str());
  if (!config) return 0;
  const std::string expected = keyInEnvironment ? kEnvironmentKey : "";
  fuzz::Check(config->accessKey == expected, "the access key came from somewhere other than the environment");
  GameConfig game;
  config->ApplyTo(game);
  fuzz::Check(game.accessKey() == expected, "the game was handed a key that is not the environment's");
  return 0;
}
