#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// One line per event, to stderr by default. Tests install a sink to see what
// was logged; secrets never reach this API.
class Log {
 public:
  enum class Level { Info, Warning, Error };
  using Sink = std::function<void(Level, std::string_view)>;

  static void Info(std::string_view line) { Write(Level::Info, line); }
  static void Warning(std::string_view line) { Write(Level::Warning, line); }
  static void Error(std::string_view line) { Write(Level::Error, line); }
  static void Write(Level level, std::string_view line);

  // Replaces the sink; returns the previous one so a scope can restore it.
  static Sink SetSink(Sink sink);
};

}  // namespace engine
