/*
 * Makes a uniquely named folder with mkdtemp on construction and deletes the whole tree on
 * destruction, leaving cleanup errors unreported.
 */
#include "support/data_scratch_folder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace tests {

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tessera-test-XXXXXX").string();
  // mkdtemp fills in the X's in place, so pattern then holds the real name.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // A test may have taken away the owner's write right, which would stop remove_all from emptying
  // the folder.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace tests
