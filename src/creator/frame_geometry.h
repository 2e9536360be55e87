#pragma once
#include "platform/core/math.h"

// The numbers of framing a photo: its size once brought down to a 200-pixel
// shorter side, where it sits to be centred on the frame, the frame's width
// in photo pixels at a zoom, the grid a slider value gives and the grey of a
// colour. round() here is to the nearest, halves to the even neighbour, all
// in single precision.
struct FrameGeometry {
  static constexpr int kFrame = 200;  // the frame's side in units
  static constexpr float kMinScale = 1.0f;
  static constexpr float kMaxScale = 3.0f;
  static constexpr float kScaleStep = 0.2f;

  struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
  };

  // The longer side of a loaded photo at most: a strip longer than 250:1
  // (a 1 x 10000 photo is within the photo bounds) would load to hundreds of
  // megabytes, so it is squeezed along its length instead; 40 MB of pixels.
  static constexpr int kLongestLoadedSide = 50'000;

  static int RoundEven(float value);
  // The photo's size after loading: the shorter side 200, the other in
  // proportion, up to kLongestLoadedSide.
  static Size LoadedSize(int width, int height);
  // The photo's lower-left corner relative to the frame's, centring the longer side.
  static engine::Vec2 CentredPosition(Size loaded, int originalWidth, int originalHeight);
  // S: the frame's side in photo pixels at `scale`.
  static int FrameWidth(float scale) { return RoundEven(static_cast<float>(kFrame) / scale); }
  // The slider works inverted: v = minimum + maximum - value.
  static float SliderDivisor(float minimum, float maximum, float value) { return minimum + maximum - value; }
  // G: the new picture's side for a frame of S pixels and divisor v.
  static int GridSize(int frameWidth, float divisor);
  // The grey pixel of a colour; transparent black stays transparent.
  static engine::Color32 Grey(engine::Color32 colour);
};
