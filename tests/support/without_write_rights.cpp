/*
 * Sets the permission bits of a folder and its files, and runs code as a user whom those bits
 * bind. RunWithoutRoot forks, gives up root in the child through DropRootInChild, and brings the
 * body's text back to the parent through a pipe.
 */
#include "support/without_write_rights.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tests {
namespace {

namespace fs = std::filesystem;
constexpr uid_t kNobody = 65534;

}  // namespace

void MakeReadOnly(const fs::path& folder, const fs::path& openFrom) {
  using fs::perms;
  const perms readable = perms::owner_read | perms::group_read | perms::others_read;
  const perms enterable = perms::owner_exec | perms::group_exec | perms::others_exec;
  // Only the folders from openFrom down to folder's parent: never above it.
  const std::string top = openFrom.string();
  // With folder /tmp/a/b/data and openFrom /tmp/a this opens /tmp/a/b, then /tmp/a, and stops.
  for (fs::path at = folder.parent_path(); at.string().starts_with(top); at = at.parent_path()) {
    fs::permissions(at, perms::owner_all | readable | enterable);
    if (at == openFrom) break;
  }
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) fs::permissions(entry.path(), readable);
  }
  // Without the write bit on the folder itself, files in it could not be changed but could still
  // be removed or added.
  fs::permissions(folder, readable | enterable);
}

void MakeWritable(const fs::path& folder) {
  using fs::perms;
  // The folder comes first, since its entries can be listed and changed only with rights on it.
  fs::permissions(folder, perms::owner_all, fs::perm_options::add);
  for (const auto& entry : fs::directory_iterator(folder)) {
    fs::permissions(entry.path(), perms::owner_read | perms::owner_write, fs::perm_options::add);
  }
}

bool DropRootInChild() {
  if (::geteuid() != 0) return true;
  // Groups and gid go before uid: once setuid has given up root, the process may no longer change
  // them.
  return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 && ::geteuid() == kNobody;
}

std::string RunWithoutRoot(const std::function<std::string()>& body) {
  int pipe[2];
  if (::pipe(pipe) != 0) return "child failed: no pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipe[0]);
    const std::string answer = DropRootInChild() ? body() : "child failed: could not give up root";
    // write may take fewer bytes than offered, so the rest is sent in further rounds.
    for (size_t written = 0; written < answer.size();) {
      const ssize_t n = ::write(pipe[1], answer.data() + written, answer.size() - written);
      if (n <= 0) break;
      written += static_cast<size_t>(n);
    }
    ::_exit(0);
  }
  ::close(pipe[1]);
  std::string answer;
  char chunk[4096];
  // Reading to the end before waitpid matters: a long answer would fill the pipe and leave the
  // child blocked in write while the parent waits. The end is seen only because the parent closed
  // its own write end above.
  for (ssize_t n; (n = ::read(pipe[0], chunk, sizeof chunk)) > 0;) answer.append(chunk, static_cast<size_t>(n));
  ::close(pipe[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed: status " + std::to_string(status);
  return answer;
}

}  // namespace tests
