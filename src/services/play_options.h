#pragma once

// The settings that make the game playable for every eye, read from the
// preference store (each kept until the store changes):
// - symbols: each number also has a shape, on its swatch and in its cells;
// - high contrast: a bright highlight and a dark, opaque error mark;
// - large numbers: the cells' numbers drawn larger, still fitting the cells;
// - reduced motion: no bursts, no glides; every tween ends at once.
class PlayOptions {
 public:
  static bool Symbols();
  static bool HighContrast();
  static bool LargeNumbers();
  static bool ReducedMotion();

  // How much larger the numbers are drawn with large numbers on.
  static constexpr float kLargeNumberScale = 1.4f;

  // Hands reduced motion to the engine's tweens; at start and on every change.
  static void Apply();
};
