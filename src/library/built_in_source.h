#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace engine {
class Texture;
}

// Where the built-in pictures come from: their files, decoded only when a
// tile first shows the picture (or it is opened), not all of them before
// the library's first frame. Decoded images go into the library's arrays
// (colour and grey by index), which keep them from then on.
class BuiltInSource {
 public:
  using Images = std::vector<std::shared_ptr<engine::Texture>>;

  // Picture `index`'s two files.
  void Add(size_t index, std::filesystem::path colour, std::filesystem::path grey);
  // Whether the manifest named picture `index`.
  bool Has(size_t index) const;
  // Decodes picture `index` into the arrays unless they hold it already;
  // true when both images are there. A file that does not decode is logged
  // and tried once only.
  bool Fill(size_t index, Images& colours, Images& greys);
  // Fill for many pictures, decoded on every processor at once: the ones
  // the first page shows, before its tiles are made.
  void FillAll(std::span<const size_t> indices, Images& colours, Images& greys);

 private:
  struct Files {
    std::filesystem::path colour, grey;
    bool tried = false;
  };
  std::vector<Files> files_;  // by index; empty paths where the manifest has no picture
};
