#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The phone's share sheet. The platform's ShareForm keeps a copy where the
// player finds saved pictures and passes the image on: the desktop has no
// share sheet, so its copy in Pictures/Tessera/NAME.png (never over another
// file: NAME-2.png, ...; the data folder when there is no Pictures folder)
// is the share, and the folder opens when the desktop has an opener.
// Headless, the request is only recorded and logged, and a copy is kept
// only where a test names the Pictures folder.
class ShareSheet {
 public:
  struct Request {
    std::string imagePath;  // absolute
    std::string subject;
    std::string message;
    std::string savedTo;        // where the desktop kept a copy; empty when it did not
    bool inDataFolder = false;  // no Pictures folder: kept beside the game's data
  };

  // False, with a log line, when the image does not exist or no handler starts.
  // `name` is the stem of the kept copy (a picture name).
  static bool Share(const std::string& imagePath, const std::string& subject, const std::string& message,
                    const std::string& name = "");

  // Keeps a copy of `image` where shared pictures go (STEM.png, numbered
  // when taken), as Share does: for files the player saves to pass on
  // later. Headless only when a test names the Pictures folder; nothing,
  // with a log line, when no copy could be written.
  struct Kept {
    std::string path;
    bool inDataFolder = false;
  };
  static std::optional<Kept> Keep(const std::filesystem::path& image, const std::string& stem);

  static const std::vector<Request>& requests();
  static void ClearRequests();

  // Where a headless run keeps copies, for tests; nothing keeps none.
  static void KeepCopiesIn(std::optional<std::filesystem::path> picturesFolder);

  static constexpr const char* kSubfolder = "Tessera";
};

}  // namespace engine
