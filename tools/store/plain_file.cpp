/*
 * Reads and writes whole files through POSIX descriptors, so that checks apply to the file
 * actually opened. Read opens first, then judges type and size on the descriptor; WriteReplacing
 * fills a temporary file and renames it only once it is complete.
 */
#include "store/plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tessera::store {

std::optional<std::string> PlainFile::Read(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                           std::string& reason) {
  // O_NOFOLLOW refuses a link; O_NONBLOCK keeps a FIFO from holding the open.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    reason = errno == ELOOP ? "is a link; only plain files are published"
                            : std::string("cannot be read: ") + std::strerror(errno);
    return std::nullopt;
  }
  struct stat status {};
  std::string bytes;
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    reason = "is not a regular file";
  } else if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
    // The shift gives whole megabytes: 4194304 >> 20 is 4.
    reason = "is over " + std::to_string(maxBytes >> 20) + " MB";
  } else {
    bytes.resize(static_cast<size_t>(status.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      // Zero means the file shrank after fstat; the short count is then reported below.
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    if (got != bytes.size()) reason = "cannot be read whole";
  }
  ::close(fd);
  // `reason` doubles as the failure flag, so callers must pass it in empty.
  if (!reason.empty()) return std::nullopt;
  return bytes;
}

bool PlainFile::WriteReplacing(const std::filesystem::path& target, const std::string& bytes) {
  // "a.json" becomes "a.json.partial" in the same folder, which keeps the rename within one
  // directory.
  const std::filesystem::path temporary = target.string() + ".partial";
  // Whatever sits there (a stale temporary file, a planted link) goes, the
  // link itself and not its target; O_EXCL then creates a new file or fails.
  ::unlink(temporary.c_str());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  // close can report a delayed write error, so its result counts too.
  const bool closed = ::close(fd) == 0;
  // The tests run in order: rename is tried only after a full write and a good close, so a failure
  // leaves the old target in place.
  if (written != bytes.size() || !closed || ::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace tessera::store
