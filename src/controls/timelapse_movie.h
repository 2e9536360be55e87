#pragma once
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/images/texture.h"

class Tab;

// The timelapse of a picture as an animated PNG: the cells fill in the
// order they were painted, from the unpainted picture to the finished one,
// each cell a square of pixels so the film is large enough to watch.
class TimelapseMovie {
 public:
  static constexpr int kFrames = 36;  // over about six seconds
  static constexpr int kFrameMs = 170;
  static constexpr int kLastFrameMs = 1500;  // the finished picture stays a moment
  static constexpr int kTargetPixels = 480;  // about this wide

  // Frame `frame` of `frames`: the first `PaintedIn(frame)` cells of `order` painted.
  static int PaintedIn(int frame, int frames, int cells);
  // The picture (`side` cells across) with the first `painted` cells of
  // `order` in their colours and the rest in their unpainted look.
  static engine::Texture Frame(const std::vector<Tab*>& order, int painted, int side, int pixelsPerCell);
  // The whole film; empty when it cannot be made.
  static std::vector<uint8_t> Encode(const std::vector<Tab*>& order, int side);
  // Where the timelapse of `picture` is written: beside the share image,
  // in a folder of its own so no picture's own file can be its name.
  static std::filesystem::path PathFor(std::string_view picture);
};
