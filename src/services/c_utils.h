#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/bounds.h"
#include "platform/images/texture.h"
#include "platform/loop/routine.h"
#include "services/saved_state.h"

// Preference conventions and the picture-file cache shared by every screen.
class CUtils {
 public:
  using PictureCallback = std::function<void(std::shared_ptr<engine::Texture>)>;

  // Flags are stored as the integers 1 and 0; only 1 reads as true.
  static void SetBool(const std::string& key, bool value);
  static bool GetBool(const std::string& key, bool defaultValue);

  // Name lists are items joined with `split`; empty pieces are dropped.
  static std::vector<std::string> BuildListFromString(std::string_view values, char split = '|');
  static std::string BuildStringFromCollection(const std::vector<std::string>& values, char split = '|');

  static constexpr size_t kMaxFileNameBytes = engine::bounds::kFileNameBytes;
  static constexpr size_t kMaxPictureNameBytes = engine::bounds::kPictureNameBytes;
  // The engine's bound is worked out from the longest file a name makes.
  static_assert(kMaxPictureNameBytes == kMaxFileNameBytes - std::string_view(saved_state::kColorImagePrefix).size() -
                                            std::string_view(saved_state::kImageExtension).size());

  // Why a picture name cannot reach a file name or a preference key, or empty
  // when it can. Refused: empty, longer than kMaxPictureNameBytes, path
  // separators, "..", control characters, ':' and '|' (the list separator),
  // and names whose drawing image (name + ".png") would be another file the
  // game keeps: a picture's cached colour or grey image, or the share image.
  static std::string PictureNameProblem(std::string_view name);
  static bool IsSafePictureName(std::string_view name) { return PictureNameProblem(name).empty(); }
  // A file name made from a safe picture name: the same characters, at most
  // kMaxFileNameBytes.
  static bool IsSafeFileName(std::string_view fileName);

  // The persistent data folder joined with fileName.
  static std::string GetLocalPath(const std::string& fileName);

  // Decodes the file into a new image and hands it to callback at once.
  // False when there is no usable file (missing, or not an image).
  static bool LoadFromLocal(const PictureCallback& callback, const std::string& localPath);

  // The cached file if there is one; otherwise downloads the image, hands it
  // over and caches it as PNG. A failed download falls back to the cache once;
  // without a network nothing is downloaded.
  // Run as a routine of the caller.
  // `urgent`: the picture is wanted on the screen now, ahead of downloads
  // nobody sees yet.
  static engine::Routine LoadPicture(std::string url, std::string fileName, PictureCallback callback,
                                     bool urgent = false);
};
