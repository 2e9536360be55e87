#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace tests {

// Collects every log line (from any thread) while alive, then puts the
// previous sink back.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines() const;
  // All lines joined, one per line, for readable assertion messages.
  std::string text() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  engine::Log::Sink previous_;
};

}  // namespace tests
