/*
 * Sets up non-regular files for tests and runs possibly blocking work on a second thread, so a
 * stuck read becomes a false result.
 */
#include "support/fifo_and_device_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

namespace tests {

void MakeFifo(const std::filesystem::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path; }

void LinkToDevZero(const std::filesystem::path& path) { std::filesystem::create_symlink("/dev/zero", path); }

bool FinishesWithin(const std::function<void()>& body, double limitSeconds,
                    const std::vector<std::filesystem::path>& fifos) {
  std::future<void> done = std::async(std::launch::async, body);
  if (done.wait_for(std::chrono::duration<double>(limitSeconds)) == std::future_status::ready) {
    done.get();
    return true;
  }
  for (const auto& fifo : fifos) {
    // A nonblocking write open succeeds only while a reader has the FIFO open or waits to;
    // otherwise it fails at once.
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  }
  done.wait();
  return false;
}

}  // namespace tests
