#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/bounds.h"

namespace engine {

// The persistent data folder and safe whole-file reads and writes. A write
// goes to a temporary file beside the target, is flushed to disk and renamed
// over it, so the target is always either the old or the new content.
class DataFolder {
 public:
  // Creates the folder if needed and removes temporary files that an
  // interrupted earlier run left behind: beside the start, on a worker
  // thread where there are threads, since it reads every name in the folder
  // (two picture files for every catalogue picture ever shown). It leaves
  // the temporary files of this process's own writes.
  static void SetRoot(const std::filesystem::path& root);
  // Returns once that removal is done.
  static void FinishSweep();
  static const std::filesystem::path& Root();
  // Where the system keeps the application's data for this user, or
  // "<application>-data" in the working folder when it names no place.
  static std::filesystem::path DefaultPath(const std::string& application);

  // `name` may hold sub-folders ("cache/12.png"), but no absolute path, "..",
  // "." or empty part, backslash or NUL: names come from downloaded documents.
  // An unsafe name gives an empty path (and a log line), which every call
  // below refuses.
  static std::filesystem::path PathFor(std::string_view name);
  static bool IsSafeName(std::string_view name);

  static bool Exists(const std::filesystem::path& path);
  // Whole regular files only, of at most `maxBytes`: a device, a FIFO or a
  // folder under the name (a link to /dev/zero, say) is refused without
  // blocking, as is a file past the cap. Why goes to `failure` when given,
  // otherwise to one log line.
  static std::optional<std::vector<uint8_t>> ReadAll(const std::filesystem::path& path,
                                                     uint64_t maxBytes = bounds::kFileBytes,
                                                     std::string* failure = nullptr);
  static std::optional<std::string> ReadText(const std::filesystem::path& path, uint64_t maxBytes = bounds::kFileBytes,
                                             std::string* failure = nullptr);
  // Creates missing parent folders. On failure the old target is untouched,
  // the temporary file is removed and one line is logged.
  static bool WriteAll(const std::filesystem::path& path, std::span<const uint8_t> bytes);
  static bool WriteAll(const std::filesystem::path& path, std::string_view text);
  // True when the file is gone afterwards, including when it never existed.
  static bool Delete(const std::filesystem::path& path);

  // Suffix of the temporary files, so a sweep can recognise them.
  static constexpr std::string_view kPartialSuffix = ".partial";
};

}  // namespace engine
