#include "app/built_in_library.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "library/main_controller.h"
#include "platform/images/image_codec.h"
#include "platform/images/texture.h"
#include "platform/loop/worker_threads.h"
#include "platform/storage/assets.h"
#include "services/built_in_pictures.h"

namespace {

std::shared_ptr<engine::Texture> Decoded(const std::filesystem::path& path) {
  auto image = engine::ImageCodec::DecodeFile(path);  // says why when it fails
  return image ? std::make_shared<engine::Texture>(std::move(*image)) : nullptr;
}

}  // namespace

void BuiltInLibrary::Fill(MainController& c) {
  const auto pictures = tessera::BuiltInPictures::Load(engine::Assets::Root());
  const size_t count = pictures.empty() ? 0 : static_cast<size_t>(pictures.back().index) + 1;
  c.coloredSprites.assign(count, nullptr);
  c.noColoredSprites.assign(count, nullptr);
  c.builtInNames.assign(count, {});
  c.toChallenge.assign(count, false);
  // Decoded by manifest entry, each thread its own entries, then placed in
  // manifest order, so an index given twice keeps its last entry.
  struct Pair {
    std::shared_ptr<engine::Texture> colour, grey;
  };
  std::vector<Pair> decoded(pictures.size());
  auto decode = [&](int begin, int end) {
    for (int k = begin; k < end; ++k) decoded[k] = {Decoded(pictures[k].colorPath), Decoded(pictures[k].grayPath)};
  };
  const int entries = static_cast<int>(pictures.size());
  if (decodeThreads == 1) {
    decode(0, entries);
  } else {
    engine::WorkerThreads::ParallelFor(entries, decode);
  }
  for (size_t k = 0; k < pictures.size(); ++k) {
    const size_t i = static_cast<size_t>(pictures[k].index);
    c.coloredSprites[i] = std::move(decoded[k].colour);
    c.noColoredSprites[i] = std::move(decoded[k].grey);
    c.builtInNames[i] = pictures[k].name;
    c.toChallenge[i] = pictures[k].challenge;
  }
}
