#include "platform/device/device.h"

#include "platform/loop/engine.h"

namespace engine {

bool Device::headless() { return !Engine::Exists() || Engine::Get().options().headless; }

}  // namespace engine
