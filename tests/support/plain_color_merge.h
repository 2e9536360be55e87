#pragma once
// The colour merge written out step by step as a single backward scan, the
// yardstick the fast merge must match byte for byte (tests) and beat (bench).
#include <cstdlib>
#include <span>

#include "platform/core/math.h"

namespace tests {

inline void PlainColorMerge(std::span<engine::Color32> c, int width) {
  using engine::Color32;
  auto distance = [](Color32 p, Color32 q) { return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b); };
  const int n = static_cast<int>(c.size());
  for (int i = 0; i < n; ++i) {
    const Color32 p = c[i];
    if (p.a == 0 || p == Color32{255, 255, 255, 255}) continue;
    int taken = -1, takenDistance = 0;
    for (const int k : {i - 1, i - width}) {
      if (k < 0 || c[k].a == 0) continue;
      const int d = distance(c[k], p);
      if (taken < 0 || d < takenDistance) taken = k, takenDistance = d;
    }
    if (taken >= 0 && takenDistance <= 60) {
      c[i] = c[taken];
      continue;
    }
    if (i < 2) continue;
    for (int j = i - 2; j >= 0; --j) {
      if (c[j].a != 0 && distance(c[j], p) <= 60) {
        c[i] = c[j];
        break;
      }
    }
  }
}

}  // namespace tests
