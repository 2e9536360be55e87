#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What a run cost, for measuring it as a player feels it: the frames drawn,
// the loop's ticks, the times of the drawn frames and the process's CPU time.
// Frames are drawn only when something on screen changes, so frames a second
// are read from the drawn frames' times, not from the ticks.
class FrameStats {
 public:
  void Tick(bool drawn, double seconds);
  // `stats: frames_drawn=N ticks=N p50_ms=X p95_ms=X max_ms=X cpu_s=X`
  std::string Line() const;

 private:
  uint64_t ticks_ = 0;
  std::vector<float> drawnMs_;
};
