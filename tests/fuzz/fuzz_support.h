#pragma once
// Shared by the fuzz targets: a check that stops the run with the reason, and
// a quiet log, since every refused input logs a line by design.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/core/log.h"

namespace fuzz {

// A broken property is a finding: say which, then stop so the input is kept.
inline void Check(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "fuzz property broken: %s\n", property);
  std::abort();
}

inline void QuietLog() {
  static const bool once = [] {
    engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
    return true;
  }();
  (void)once;
}

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

}  // namespace fuzz
