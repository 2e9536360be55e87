#pragma once
#include "app/deployment_config.h"

namespace engine {
class GameObject;
}

// The object that carries the services living for the whole run: the
// service holder itself, the sound and music players with their channels and
// clips, and the configuration.
class ServiceHolder {
 public:
  static engine::GameObject* Build(const DeploymentConfig& config);
};
