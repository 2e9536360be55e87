/*
 * Cuts a resize into row ranges that are filled in parallel. Dot puts the source, the sizes and
 * the output buffer into the static fields, posts the slices, runs the last one itself and waits
 * until endAmount reaches their number. Slices share no rows, so the pixels are written without a
 * lock.
 */
#include "creator/scale_tex.h"

#include <algorithm>

#include "platform/images/texture.h"
#include "platform/loop/worker_threads.h"

std::vector<DataFlow> ScaleTex::Slices(int height, int processors) {
  const int n = std::min(processors, height);
  if (n < 2) return {DataFlow{0, std::max(height, 0)}};
  // Ten rows on four processors give q = 2 and the slices 0-2, 2-4, 4-6 and 6-10.
  const int q = height / n;
  std::vector<DataFlow> slices;
  for (int i = 0; i < n - 1; ++i) slices.push_back({i * q, i * q + q});
  slices.push_back({(n - 1) * q, height});
  return slices;
}

void ScaleTex::DotScale(DataFlow slice) {
  if (width2 >= 1) source_->ResizeRows(width2, height2_, otherColor_, slice.first, slice.last);
  {
    std::lock_guard lock(mutex);
    // Counted even when nothing was resized, or the wait in Dot would never end.
    ++endAmount;
  }
  sliceDone_.notify_one();
}

void ScaleTex::Dot(engine::Texture& texture, int otherWidth, int otherHeight) {
  otherWidth = std::max(otherWidth, 0);
  otherHeight = std::max(otherHeight, 0);
  lastWorkersUsed_ = 0;
  if (texture.empty() || otherWidth == 0 || otherHeight == 0) {
    texture = engine::Texture(otherWidth, otherHeight);
    return;
  }
  engine::Texture::Bytes result(static_cast<size_t>(otherWidth) * otherHeight * 4);
  source_ = &texture;
  width2 = otherWidth;
  height2_ = otherHeight;
  otherColor_ = result.data();
  endAmount = 0;

  const std::vector<DataFlow> slices = Slices(otherHeight, engine::WorkerThreads::ProcessorCount());
  for (size_t i = 0; i + 1 < slices.size(); ++i) engine::WorkerThreads::Post([slice = slices[i]] { DotScale(slice); });
  lastWorkersUsed_ = static_cast<int>(slices.size()) - 1;
  DotScale(slices.back());
  {
    // Until every slice has counted itself.
    std::unique_lock lock(mutex);
    sliceDone_.wait(lock, [&] { return endAmount == static_cast<int>(slices.size()); });
  }

  const engine::FilterMode filter = texture.filter;
  // Replaced only after the wait, as the slices read the old pixels through source_ until then.
  texture = engine::Texture::FromTopDownRgba(otherWidth, otherHeight, std::move(result));
  texture.filter = filter;
  source_ = nullptr;
  otherColor_ = nullptr;
}
