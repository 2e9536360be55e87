/*
 * Counts ticks, keeps the duration of each drawn frame in milliseconds, and sums both up as one
 * line of text.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

void FrameStats::Tick(bool drawn, double seconds) {
  ++ticks_;
  if (drawn) drawnMs_.push_back(static_cast<float>(seconds * 1000));
}

std::string FrameStats::Line() const {
  std::vector<float> sorted = drawnMs_;
  std::sort(sorted.begin(), sorted.end());
  // Picks a measured time without interpolating: of 10 frames, 0.5 takes index 5 and 0.95 takes
  // index 9, the slowest. With no frames it gives 0.
  auto percentile = [&sorted](double p) {
    if (sorted.empty()) return 0.f;
    return sorted[std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size())))];
  };
  // std::clock is the CPU time of the whole process, every thread.
  const double cpu = static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
  char line[160];
  std::snprintf(line, sizeof line, "stats: frames_drawn=%zu ticks=%llu p50_ms=%.2f p95_ms=%.2f max_ms=%.2f cpu_s=%.3f",
                sorted.size(), static_cast<unsigned long long>(ticks_), percentile(0.5), percentile(0.95),
                sorted.empty() ? 0.f : sorted.back(), cpu);
  return line;
}
