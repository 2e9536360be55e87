#pragma once
#include "platform/core/math.h"

// Turns 8-bit pixels into the board's float colours by table: building a
// board converts two pixels per cell, tens of thousands of them.
class PixelChannels {
 public:
  // An unpainted cell shows its grey pixel this far towards white.
  static constexpr float kUnpaintedLift = 0.3f;

  static const PixelChannels& Get();

  engine::Color Unit(engine::Color32 c) const { return {unit_[c.r], unit_[c.g], unit_[c.b], unit_[c.a]}; }
  // The unpainted look of a grey pixel.
  engine::Color Lightened(engine::Color32 c) const {
    return {lightened_[c.r], lightened_[c.g], lightened_[c.b], lightened_[c.a]};
  }

  // The same as the 8-bit colour a mesh keeps.
  engine::Color32 Lightened32(engine::Color32 c) const {
    return {lightened8_[c.r], lightened8_[c.g], lightened8_[c.b], lightened8_[c.a]};
  }

  static engine::Color TowardsWhite(engine::Color c, float t) {
    return engine::Color::Lerp(c, engine::Color::White(), t);
  }

 private:
  PixelChannels();

  float unit_[256];
  float lightened_[256];
  uint8_t lightened8_[256];
};
