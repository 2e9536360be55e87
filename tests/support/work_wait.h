#pragma once
#include <functional>

namespace engine {
class Engine;
}

namespace tests {

// Worker threads and loopback servers run in real time while the engine's
// clock is virtual, so a test that waits for them waits on the work itself:
// frames run, with a short real sleep between them, until `done` holds.
// False when `limitSeconds` of real time pass first.
bool WaitForWork(engine::Engine& engine, const std::function<bool()>& done, double limitSeconds = 20);

// Until no routine is left running: every fetch and download has finished
// and been applied on the main thread.
bool WaitUntilIdle(engine::Engine& engine, double limitSeconds = 20);

}  // namespace tests
