#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tessera::store {

// The publisher's file access. It runs over folders other people fill, so a
// link or a special file under a name is never followed: an input must be a
// plain file of its own, and an output is created afresh (never opened
// where a link could point) and renamed over the target.
class PlainFile {
 public:
  // The bytes of a regular file of at most `maxBytes`; nothing, and why, for
  // a link, a device, a FIFO, a folder, a larger or an unreadable file.
  static std::optional<std::string> Read(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                         std::string& reason);
  // Writes `bytes` to a fresh temporary file beside `target` and renames it
  // over the target: a link planted as the temporary file or the target is
  // replaced, and what it points at is left alone.
  static bool WriteReplacing(const std::filesystem::path& target, const std::string& bytes);
};

}  // namespace tessera::store
