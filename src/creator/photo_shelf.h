#pragma once
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace engine {
class Texture;
}

// The photos the game's picker screen offers: the image files of a few
// folders (the user's Pictures folder, the game's own sample photos), newest
// first, and a small thumbnail of each, decoded one after another on a worker
// thread so the screen never waits. Thumbnails reach `onThumbnail` on the main
// thread; a photo that cannot be read gets none. Dropping the shelf stops the
// work at the next photo.
class PhotoShelf {
 public:
  static constexpr int kThumbnailSide = 192;  // the shorter side
  static constexpr size_t kMostPhotos = 60;

  using Thumbnail = std::function<void(size_t index, std::shared_ptr<engine::Texture> thumbnail)>;

  PhotoShelf() = default;
  PhotoShelf(const PhotoShelf&) = delete;
  PhotoShelf& operator=(const PhotoShelf&) = delete;
  ~PhotoShelf();

  // The image files (PNG, JPEG, WebP) directly inside the folders, newest first.
  static std::vector<std::filesystem::path> List(const std::vector<std::filesystem::path>& folders);

  // Starts making thumbnails of `photos`; a shelf filled before stops that work first.
  void Fill(std::vector<std::filesystem::path> photos, Thumbnail onThumbnail);
  const std::vector<std::filesystem::path>& photos() const { return photos_; }
  // Thumbnails delivered so far, including the failed ones.
  size_t done() const { return done_; }

 private:
  void Stop();

  std::vector<std::filesystem::path> photos_;
  std::shared_ptr<std::atomic<bool>> cancelled_;
  std::thread worker_;
  size_t done_ = 0;
};
