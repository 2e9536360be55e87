/*
 * Runs engine frames in real time until a condition holds or a deadline passes; WaitUntilIdle is
 * WaitForWork with "no routine running" as the condition.
 */
#include "support/work_wait.h"

#include <chrono>
#include <thread>

#include "platform/loop/engine.h"

namespace tests {

bool WaitForWork(engine::Engine& engine, const std::function<bool()>& done, double limitSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
  // done() is asked before the clock, so work already finished counts even with a limit of zero.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    engine.RunFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool WaitUntilIdle(engine::Engine& engine, double limitSeconds) {
  return WaitForWork(
      engine, [&engine] { return engine.routines().running() == 0; }, limitSeconds);
}

}  // namespace tests
