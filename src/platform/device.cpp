/*
 * Without an engine the answer is headless, and Exists() is tested before Get().
 */
#include "platform/device.h"

#include "platform/engine.h"

namespace engine {

bool Device::headless() { return !Engine::Exists() || Engine::Get().options().headless; }

}  // namespace engine
