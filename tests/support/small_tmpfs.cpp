/*
 * Mounts a tmpfs of limited size for the object's lifetime and uses up its room with a filler
 * file, so later writes run out of space.
 */
#include "support/small_tmpfs.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace tests {

SmallTmpfs::SmallTmpfs(const std::filesystem::path& at, uint64_t bytes) : at_(at) {
  std::filesystem::create_directories(at);
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
  if (::mount("tmpfs", at.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
    why_ = std::string("no small tmpfs to fill here (mount: ") + std::strerror(errno) + ")";
    return;
  }
  mounted_ = true;
}

SmallTmpfs::~SmallTmpfs() {
  // The lazy detach succeeds even while a file inside is still open.
  if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
}

void SmallTmpfs::FillLeaving(uint64_t leftBytes) {
  struct statvfs room {};
  if (::statvfs(at_.c_str(), &room) != 0) return;
  const uint64_t free = static_cast<uint64_t>(room.f_bavail) * room.f_frsize;
  if (free <= leftBytes) return;
  const int fd = ::open((at_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  std::vector<char> block(4096, 'f');
  // Only whole blocks are written, so more than leftBytes may remain: with 12288 bytes free and
  // 100 to leave, two blocks fit into 12188 and 4096 bytes stay free.
  for (uint64_t written = 0; written + block.size() <= free - leftBytes;) {
    const ssize_t n = ::write(fd, block.data(), block.size());
    if (n <= 0) break;
    written += static_cast<uint64_t>(n);
  }
  ::close(fd);
}

}  // namespace tests
