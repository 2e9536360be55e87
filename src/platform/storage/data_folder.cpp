/*
 * Keeps the game's persistent files under one static root and reads or replaces them whole.
 * SetRoot should come first: it sets the root that PathFor joins names to, then has leftovers of
 * interrupted writes removed, on a worker when there is more than one processor. PathFor turns a
 * checked name into a path for the read, write and delete calls, which fail on the empty path it
 * gives for a refused name. A write passes through a uniquely named temporary file, and the
 * process number in that name keeps the sweep away from writes still running.
 */
#include "platform/storage/data_folder.h"

#include <SDL.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <future>
#include <memory>
#include <vector>

#include "platform/core/log.h"
#include "platform/loop/worker_threads.h"
#include "platform/storage/browser_storage.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Empty until SetRoot runs, so until then PathFor gives paths relative to the working folder.
fs::path& RootPath() {
  static fs::path root;
  return root;
}

// Call it straight after the failing call, since later calls may overwrite errno.
std::string ErrorText() { return std::strerror(errno); }

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Unique per process and call, so two writers never share a temporary file.
fs::path PartialPathFor(const fs::path& target) {
  static std::atomic<uint64_t> counter{0};
  fs::path partial = target;
  // Appends to the file name, so the temporary file stays in the target's folder, where a rename
  // can replace the target in one step. In process 41 the first call turns "a.png" into
  // "a.png.41.1.partial".
  partial +=
      "." + std::to_string(::getpid()) + "." + std::to_string(++counter) + std::string(DataFolder::kPartialSuffix);
  return partial;
}

// Returns an empty string on success, otherwise what went wrong.
std::string WriteAndSync(const fs::path& path, std::span<const uint8_t> bytes) {
  // O_EXCL makes this fail when the name is already taken, instead of writing into another file.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot create a temporary file: " + ErrorText();
  std::string failure;
  size_t written = 0;
  // write may take fewer bytes than asked, so the loop goes on from `written`; a call interrupted
  // by a signal is simply repeated.
  while (failure.empty() && written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      failure = "write failed: " + ErrorText();
    else
      written += static_cast<size_t>(n);
  }
  // The data must reach the disk before WriteAll renames the file; otherwise a crash could leave
  // the new name on incomplete content.
  if (failure.empty() && ::fsync(fd) != 0) failure = "flush to disk failed: " + ErrorText();
  if (::close(fd) != 0 && failure.empty()) failure = "close failed: " + ErrorText();
  return failure;
}

// Makes the rename itself durable; a failure here loses nothing, so it is not reported.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Shared by ReadAll and ReadText. Reads in chunks up to the end of the file, and on a failure
// midway drops what it has, so a caller never gets part of a file.
template <typename Buffer>
std::optional<Buffer> ReadInto(const fs::path& path, uint64_t maxBytes, std::string* reason) {
  // The reason goes to the caller or to the log, never both.
  auto fail = [&](const std::string& why) {
    if (reason) {
      *reason = why;
    } else {
      Log::Warning("Could not read " + path.string() + ": " + why);
    }
    return std::nullopt;
  };
  if (path.empty()) return fail("no file name");
  // Without O_NONBLOCK, opening a FIFO waits for a writer for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return fail(ErrorText());
  struct stat status {};
  std::string failure;
  // Asks about the open descriptor, not the path, so the checks hold for the very file that is
  // read even if the name is replaced meanwhile.
  if (::fstat(fd, &status) != 0) {
    failure = ErrorText();
  } else if (!S_ISREG(status.st_mode)) {
    failure = "not a regular file";
  } else if (static_cast<uint64_t>(status.st_size) > maxBytes) {
    failure = "the file is " + std::to_string(status.st_size) + " bytes, more than the " + std::to_string(maxBytes) +
              " it may have";
  }
  Buffer buffer;
  char chunk[64 * 1024];
  while (failure.empty()) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failure = ErrorText();
    if (n <= 0) break;
    // A file still growing as it is read is held to the same cap.
    if (buffer.size() + static_cast<uint64_t>(n) > maxBytes) {
      failure = "the file grew past the " + std::to_string(maxBytes) + " bytes it may have";
      break;
    }
    buffer.insert(buffer.end(), chunk, chunk + n);
  }
  ::close(fd);
  if (!failure.empty()) return fail(failure);
  return buffer;
}

// True for "<target>.<process>.<count>.partial", as PartialPathFor names
// the temporary files of `process`.
bool WrittenBy(std::string_view name, pid_t process) {
  // The caller must have checked the suffix first. "a.png.41.7.partial" becomes "a.png.41.7", and
  // the part before the last dot ends in ".41", so it belongs to process 41. The dot in the
  // comparison keeps process 1 from matching it.
  name.remove_suffix(DataFolder::kPartialSuffix.size());
  const size_t count = name.rfind('.');
  return count != std::string_view::npos && EndsWith(name.substr(0, count), "." + std::to_string(process));
}

// Removes the temporary files that writes cut short left in `folder` and the
// folders inside it (not those reached through a link), but those of
// `process`, which may be in the making. Read straight from the directory,
// names only.
void SweepPartials(const fs::path& folder, pid_t process) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  // Sub-folders are visited only after this directory is closed, so deep nesting doesn't hold many
  // directories open.
  std::vector<fs::path> inside;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    const bool partial = EndsWith(name, DataFolder::kPartialSuffix) && !WrittenBy(name, process);
    // Some file systems report DT_UNKNOWN for every entry, so those go on to the lstat below,
    // which doesn't follow links.
    if (name == "." || name == ".." || (!partial && entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN)) continue;
    fs::path path = folder / name;
    struct stat status;
    if (entry->d_type == DT_DIR ||
        (entry->d_type == DT_UNKNOWN && ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode))) {
      inside.push_back(std::move(path));
    } else if (partial) {
      std::error_code ignored;
      if (fs::is_regular_file(path, ignored)) fs::remove(path, ignored);
    }
  }
  ::closedir(dir);
  for (const fs::path& sub : inside) SweepPartials(sub, process);
}

std::shared_future<void>& Sweep() {
  static std::shared_future<void> sweep;
  return sweep;
}

}  // namespace

void DataFolder::SetRoot(const fs::path& root) {
  // Waits for the previous root's sweep, whose future is replaced below.
  FinishSweep();
  RootPath() = root;
  std::error_code error;
  fs::create_directories(root, error);
  if (error) Log::Error("Could not create the data folder " + root.string() + ": " + error.message());
  if (WorkerThreads::ProcessorCount() == 1) {
    SweepPartials(root, ::getpid());
    return;
  }
  // A packaged_task can only be moved; the shared pointer makes the posted lambda copyable. The
  // root is captured by value because the reference may be gone when the worker runs.
  auto sweep = std::make_shared<std::packaged_task<void()>>([root] { SweepPartials(root, ::getpid()); });
  Sweep() = sweep->get_future().share();
  WorkerThreads::Post([sweep] { (*sweep)(); });
}

void DataFolder::FinishSweep() {
  // Before a sweep has been posted the future is not valid, and waiting on it would be undefined.
  if (Sweep().valid()) Sweep().wait();
}

const fs::path& DataFolder::Root() { return RootPath(); }

fs::path DataFolder::DefaultPath(const std::string& application) {
  if (char* pref = SDL_GetPrefPath(application.c_str(), application.c_str())) {
    // Copied before SDL's buffer is freed.
    fs::path path(pref);
    SDL_free(pref);
    return path;
  }
  return fs::current_path() / (application + "-data");
}

bool DataFolder::IsSafeName(std::string_view name) {
  // A name with the temporary suffix is refused because a later sweep would delete the file.
  if (name.empty() || name.front() == '/' || EndsWith(name, kPartialSuffix)) return false;
  if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  // Checks one part per round: "cache/12.png" gives "cache", then "12.png", and ends there.
  // "cache/" fails, as its last part is empty.
  for (;;) {
    const size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == name.size()) return true;
    start = end + 1;
  }
}

fs::path DataFolder::PathFor(std::string_view name) {
  if (!IsSafeName(name)) {
    Log::Warning("Refused an unsafe file name");
    return {};
  }
  return RootPath() / fs::path(name);
}

bool DataFolder::Exists(const fs::path& path) {
  std::error_code error;
  return !path.empty() && fs::exists(path, error);
}

std::optional<std::vector<uint8_t>> DataFolder::ReadAll(const fs::path& path, uint64_t maxBytes, std::string* failure) {
  return ReadInto<std::vector<uint8_t>>(path, maxBytes, failure);
}

std::optional<std::string> DataFolder::ReadText(const fs::path& path, uint64_t maxBytes, std::string* failure) {
  return ReadInto<std::string>(path, maxBytes, failure);
}

bool DataFolder::WriteAll(const fs::path& path, std::span<const uint8_t> bytes) {
  if (path.empty()) {
    Log::Error("Write refused: no file name");
    return false;
  }
  const fs::path folder = path.parent_path();
  std::error_code ignored;  // a missing folder shows up as the failure to create the file
  if (!folder.empty()) fs::create_directories(folder, ignored);
  const fs::path partial = PartialPathFor(path);
  std::string failure = WriteAndSync(partial, bytes);
  // The rename replaces the target in one step, so readers see the old file or the new one.
  if (failure.empty() && ::rename(partial.c_str(), path.c_str()) != 0) failure = "rename failed: " + ErrorText();
  if (!failure.empty()) {
    ::unlink(partial.c_str());
    Log::Error("Could not write " + path.string() + ": " + failure);
    return false;
  }
  SyncFolder(folder);
  BrowserStorage::Flush();
  return true;
}

bool DataFolder::WriteAll(const fs::path& path, std::string_view text) {
  return WriteAll(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool DataFolder::Delete(const fs::path& path) {
  std::error_code error;
  // remove reports no error for a missing file, so only a real failure or an empty path gives
  // false.
  if (!path.empty()) fs::remove(path, error);
  if (path.empty() || error) {
    Log::Warning("Could not delete " + path.string() + ": " + (error ? error.message() : "no file name"));
    return false;
  }
  return true;
}

}  // namespace engine
