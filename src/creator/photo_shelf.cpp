/*
 * Lists photo files and turns them into thumbnails on a worker thread, which hands each result
 * back through the main-thread queue. Fill ends any earlier run, then gives the worker its own
 * copy of the paths and a cancel flag that every posted callback shares. Once that flag is set,
 * the worker stops before its next photo and callbacks still queued return before using the shelf.
 */
#include "creator/photo_shelf.h"

#include <algorithm>
#include <cctype>

#include "creator/frame_geometry.h"
#include "platform/images/image_codec.h"
#include "platform/images/texture.h"
#include "platform/loop/main_thread_queue.h"

namespace fs = std::filesystem;

namespace {

bool IsPhotoFile(const fs::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".png" || extension == ".jpg" || extension == ".jpeg" || extension == ".webp";
}

// Nearest-pixel, like the creator: every shown pixel is one of the photo's.
std::shared_ptr<engine::Texture> ThumbnailOf(const engine::Texture& photo) {
  const FrameGeometry::Size loaded = FrameGeometry::LoadedSize(photo.width(), photo.height());
  const float factor = static_cast<float>(PhotoShelf::kThumbnailSide) / FrameGeometry::kFrame;
  // A loaded size of 300 × 200 gives 288 × 192; the minimum of 1 keeps a side from vanishing.
  const int width = std::max(1, static_cast<int>(loaded.width * factor));
  const int height = std::max(1, static_cast<int>(loaded.height * factor));
  auto thumbnail = std::make_shared<engine::Texture>(photo.Resized(width, height));
  thumbnail->filter = engine::FilterMode::Bilinear;
  return thumbnail;
}

}  // namespace

PhotoShelf::~PhotoShelf() { Stop(); }

void PhotoShelf::Stop() {
  // The flag is set before joining, otherwise the join would wait for the whole list instead of
  // the photo in progress.
  if (cancelled_) cancelled_->store(true);
  if (worker_.joinable()) worker_.join();
  cancelled_ = nullptr;
}

std::vector<fs::path> PhotoShelf::List(const std::vector<fs::path>& folders) {
  struct Found {
    fs::path path;
    fs::file_time_type time;
  };
  std::vector<Found> found;
  for (const fs::path& folder : folders) {
    std::error_code error;
    // The error_code overloads make a missing or unreadable folder a skip instead of an exception.
    if (folder.empty() || !fs::is_directory(folder, error)) continue;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      std::error_code entryError;
      if (!it->is_regular_file(entryError) || !IsPhotoFile(it->path())) continue;
      found.push_back({it->path(), it->last_write_time(entryError)});
    }
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const Found& a, const Found& b) { return a.time != b.time ? a.time > b.time : a.path < b.path; });
  std::vector<fs::path> photos;
  // The limit applies after sorting, so the newest photos across all folders are kept, not the
  // first ones found.
  for (size_t i = 0; i < found.size() && photos.size() < kMostPhotos; ++i) photos.push_back(found[i].path);
  return photos;
}

void PhotoShelf::Fill(std::vector<fs::path> photos, Thumbnail onThumbnail) {
  // Must come first: callbacks of the old run are cancelled before done_ starts again at 0.
  Stop();
  photos_ = std::move(photos);
  done_ = 0;
  cancelled_ = std::make_shared<std::atomic<bool>>(false);
  // The worker owns copies of what it reads; only the main thread touches the shelf.
  worker_ = std::thread([this, photos = photos_, cancelled = cancelled_, onThumbnail = std::move(onThumbnail)] {
    for (size_t i = 0; i < photos.size() && !cancelled->load(); ++i) {
      std::shared_ptr<engine::Texture> thumbnail;
      if (auto photo = engine::ImageCodec::DecodeFile(photos[i], engine::ImageLimits::Photo())) {
        thumbnail = ThumbnailOf(*photo);
      }
      // Posted for failed photos too, with a null thumbnail, so done_ can reach the number of
      // photos.
      engine::MainThreadQueue::Instance().Post([this, i, thumbnail, cancelled, onThumbnail] {
        // Checked again here because the run may be cancelled between posting and running.
        if (cancelled->load()) return;
        ++done_;
        if (onThumbnail) onThumbnail(i, thumbnail);
      });
    }
  });
}
