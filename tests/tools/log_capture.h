/*
 * Swaps in a sink that appends to a vector under a mutex; nested captures must end in reverse
 * order, or a restored sink would point at a destroyed object.
 */
#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "platform/log.h"

// Collects log lines for the life of a test, then restores the previous sink.
class LogCapture {
 public:
  LogCapture() {
    previous_ = engine::Log::SetSink([this](engine::Log::Level, std::string_view line) {
      std::lock_guard lock(mutex_);
      lines_.emplace_back(line);
    });
  }
  ~LogCapture() { engine::Log::SetSink(std::move(previous_)); }

  std::vector<std::string> Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  bool Contains(const std::string& text) const {
    // Searches a copy, so the mutex is free again before the search starts.
    for (const auto& line : Lines()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

 private:
  engine::Log::Sink previous_;
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};
