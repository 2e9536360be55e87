#pragma once
// A real full disk: a small tmpfs mounted over a folder for the life of the
// object, filled up to a few bytes on request. Mounting needs root (or a
// mount namespace); where it is refused the test says so and skips.
#include <cstdint>
#include <filesystem>
#include <string>

namespace tests {

class SmallTmpfs {
 public:
  SmallTmpfs(const std::filesystem::path& at, uint64_t bytes);
  ~SmallTmpfs();
  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;

  bool ok() const { return mounted_; }
  const std::string& why() const { return why_; }
  // Takes all but `leftBytes` of the free room with a filler file.
  void FillLeaving(uint64_t leftBytes);

 private:
  std::filesystem::path at_;
  bool mounted_ = false;
  std::string why_;
};

}  // namespace tests
