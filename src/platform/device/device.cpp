#include "platform/device/device.h"

#include "platform/loop/engine.h"

namespace engine {

bool Device::headless() { return !Engine::Exists() || Engine::Get().options().headless; }

// CMake sets the flag on this file alone, so no other code can branch on it.
bool Device::desktopServices() { return TESSERA_DESKTOP_SERVICES; }

}  // namespace engine
