/*
 * Decodes registered picture pairs on demand into two lists the caller owns, each pair at its own
 * index. Add registers the paths, Fill decodes one pair and FillAll several in parallel. Both skip
 * complete pairs and mark each attempt, so a failed file is not decoded again until Add registers
 * its index anew.
 */
#include "library/built_in_source.h"

#include <algorithm>

#include "platform/images/image_codec.h"
#include "platform/images/texture.h"
#include "platform/loop/worker_threads.h"

namespace {

std::shared_ptr<engine::Texture> Decoded(const std::filesystem::path& path) {
  auto image = engine::ImageCodec::DecodeFile(path);  // says why when it fails
  return image ? std::make_shared<engine::Texture>(std::move(*image)) : nullptr;
}

bool Holds(size_t index, const BuiltInSource::Images& colours, const BuiltInSource::Images& greys) {
  return index < colours.size() && index < greys.size() && colours[index] && greys[index];
}

}  // namespace

void BuiltInSource::Add(size_t index, std::filesystem::path colour, std::filesystem::path grey) {
  // Indices jumped over get empty paths, which Has reports as absent.
  if (index >= files_.size()) files_.resize(index + 1);
  files_[index] = {std::move(colour), std::move(grey), false};
}

bool BuiltInSource::Has(size_t index) const { return index < files_.size() && !files_[index].colour.empty(); }

bool BuiltInSource::Fill(size_t index, Images& colours, Images& greys) {
  if (Holds(index, colours, greys)) return true;
  if (!Has(index) || files_[index].tried) return false;
  Files& files = files_[index];
  files.tried = true;
  if (colours.size() <= index) colours.resize(index + 1);
  if (greys.size() <= index) greys.resize(index + 1);
  // A half that is already there is kept; only the missing one is decoded.
  if (!colours[index]) colours[index] = Decoded(files.colour);
  if (!greys[index]) greys[index] = Decoded(files.grey);
  // False when either half failed, though the other one stays in its list.
  return Holds(index, colours, greys);
}

// Reports no result: a picture that failed to decode shows only as a null element.
void BuiltInSource::FillAll(std::span<const size_t> indices, Images& colours, Images& greys) {
  std::vector<size_t> wanted;
  for (size_t index : indices) {
    if (!Holds(index, colours, greys) && Has(index) && !files_[index].tried) wanted.push_back(index);
  }
  if (wanted.empty()) return;
  // Both lists reach their final size before the threads start, since growing one inside the loop
  // could move elements another thread is writing.
  const size_t last = *std::max_element(wanted.begin(), wanted.end());
  if (colours.size() <= last) colours.resize(last + 1);
  if (greys.size() <= last) greys.resize(last + 1);
  // Each thread decodes its own pictures into elements no other touches;
  // an index listed twice is decoded once.
  std::sort(wanted.begin(), wanted.end());
  wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
  engine::WorkerThreads::ParallelFor(static_cast<int>(wanted.size()), [&](int begin, int end) {
    for (int k = begin; k < end; ++k) {
      const size_t index = wanted[k];
      Files& files = files_[index];
      files.tried = true;
      if (!colours[index]) colours[index] = Decoded(files.colour);
      if (!greys[index]) greys[index] = Decoded(files.grey);
    }
  });
}
