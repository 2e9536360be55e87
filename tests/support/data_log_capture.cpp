/*
 * Guards the gathered lines with one mutex and hands out copies, so logging can continue while a
 * test reads.
 */
#include "support/data_log_capture.h"

namespace tests {

LogCapture::LogCapture() {
  previous_ = engine::Log::SetSink([this](engine::Log::Level, std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
  });
}

LogCapture::~LogCapture() { engine::Log::SetSink(std::move(previous_)); }

std::vector<std::string> LogCapture::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::string LogCapture::text() const {
  std::string joined;
  // lines() takes the lock, so it must not be held here.
  for (const auto& line : lines()) joined += line + "\n";
  return joined;
}

}  // namespace tests
