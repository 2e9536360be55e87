/*
 * Moves tasks posted under a mutex to whichever thread calls Drain, through one shared queue.
 */
#include "platform/loop/main_thread_queue.h"

namespace engine {

MainThreadQueue& MainThreadQueue::Instance() {
  static MainThreadQueue queue;
  return queue;
}

void MainThreadQueue::Post(std::function<void()> task) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(task));
}

void MainThreadQueue::Drain() {
  std::vector<std::function<void()>> ready;
  {
    std::lock_guard lock(mutex_);
    // Tasks run after the lock is released, so a task may itself call Post without deadlocking.
    ready.swap(pending_);
  }
  for (auto& task : ready) task();
}

}  // namespace engine
