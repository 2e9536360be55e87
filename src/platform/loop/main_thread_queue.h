#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work that other threads hand back to the main thread. The engine drains it
// once per frame, before input, so completions run between frames like any
// other game code.
class MainThreadQueue {
 public:
  static MainThreadQueue& Instance();

  void Post(std::function<void()> task);
  // Runs everything posted so far; tasks posted while draining wait for the next call.
  void Drain();

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace engine
