#include "creator/scale_tex.h"

#include <algorithm>
#include <cstring>
#include <thread>

#include "platform/images/texture.h"
#include "platform/loop/worker_threads.h"

int ScaleTex::Processors() {
  return processorsOverride > 0 ? processorsOverride : engine::WorkerThreads::ProcessorCount();
}

std::vector<DataFlow> ScaleTex::Slices(int height, int processors) {
  const int n = std::min(processors, height);
  if (n < 2) return {DataFlow{0, std::max(height, 0)}};
  const int q = height / n;
  std::vector<DataFlow> slices;
  for (int i = 0; i < n - 1; ++i) slices.push_back({i * q, i * q + q});
  slices.push_back({(n - 1) * q, height});
  return slices;
}

void ScaleTex::DotScale(DataFlow slice) {
  if (width2 >= 1) {
    const int64_t pixels = static_cast<int64_t>(width) * height_;
    for (int y = slice.first; y < slice.last; ++y) {
      // The same single-precision arithmetic as an index into the source
      // listed row by row from the bottom row; the index is then found in
      // the texture's own top-down bytes.
      const int64_t b = static_cast<int64_t>(width) * static_cast<int64_t>(yOrient * static_cast<float>(y));
      const float base = static_cast<float>(b);
      uint8_t* out = otherColor_ + (static_cast<size_t>(height2_ - 1 - y) * width2) * 4;
      for (int x = 0; x < width2; ++x) {
        int64_t s = static_cast<int64_t>(xOrient * static_cast<float>(x) + base);
        s = std::clamp<int64_t>(s, 0, pixels - 1);  // single precision may round past the last pixel
        const int64_t row = s / width;
        const int64_t column = s - row * width;
        std::memcpy(out + static_cast<size_t>(x) * 4,
                    source_ + (static_cast<size_t>(height_ - 1 - row) * width + column) * 4, 4);
      }
    }
  }
  std::lock_guard lock(*mutex);
  ++endAmount;
}

void ScaleTex::Dot(engine::Texture& texture, int otherWidth, int otherHeight) {
  otherWidth = std::max(otherWidth, 0);
  otherHeight = std::max(otherHeight, 0);
  lastThreadsStarted_ = 0;
  if (texture.empty() || otherWidth == 0 || otherHeight == 0) {
    texture = engine::Texture(otherWidth, otherHeight);
    return;
  }
  std::vector<uint8_t> result(static_cast<size_t>(otherWidth) * otherHeight * 4);
  source_ = texture.TopDownRgba();
  width = texture.width();
  height_ = texture.height();
  width2 = otherWidth;
  height2_ = otherHeight;
  xOrient = static_cast<float>(width) / static_cast<float>(otherWidth);
  yOrient = static_cast<float>(height_) / static_cast<float>(otherHeight);
  otherColor_ = result.data();
  endAmount = 0;
  if (!mutex) mutex = new std::mutex;  // lives for the run, as the workers may still release it

  const std::vector<DataFlow> slices = Slices(otherHeight, Processors());
  std::vector<std::thread> workers;
  for (size_t i = 0; i + 1 < slices.size(); ++i) workers.emplace_back(DotScale, slices[i]);
  lastThreadsStarted_ = static_cast<int>(workers.size());
  DotScale(slices.back());
  // Joining waits for the work itself; every slice has counted itself by then.
  for (std::thread& worker : workers) worker.join();

  const engine::FilterMode filter = texture.filter;
  texture = engine::Texture::FromTopDownRgba(otherWidth, otherHeight, std::move(result));
  texture.filter = filter;
  source_ = nullptr;
  otherColor_ = nullptr;
}
