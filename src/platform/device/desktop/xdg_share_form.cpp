#include <filesystem>

#include "platform/device/desktop/process_launcher.h"
#include "platform/device/pictures_folder.h"
#include "platform/device/share_form.h"

namespace engine {
namespace {

// A desktop has no share sheet: the copy waits in Pictures/Tessera (or, with
// no Pictures folder, beside the image in the data folder), and that folder
// opens when the desktop has an opener; without one the toast saying where
// it went is all there is.
class XdgShareForm : public ShareForm {
 public:
  std::optional<ShareSheet::Kept> Keep(const std::filesystem::path& image, const std::string& stem) override {
    const std::optional<std::filesystem::path> pictures = PicturesFolder::Find();
    const std::filesystem::path folder = pictures ? *pictures / ShareSheet::kSubfolder : image.parent_path();
    const auto kept = PicturesFolder::CopyUnder(image, folder, stem);
    if (!kept) return std::nullopt;
    return ShareSheet::Kept{kept->string(), !pictures};
  }

  bool Share(const std::string&, const std::string& kept, const std::string&, const std::string&) override {
    if (kept.empty()) return false;  // the copy is the whole share here
    constexpr const char* kOpener = "xdg-open";
    if (!ProcessLauncher::IsOnPath(kOpener)) return true;
    return ProcessLauncher::Start({kOpener, std::filesystem::path(kept).parent_path().string()});
  }
};

}  // namespace

ShareForm& ShareForm::Platform() {
  static XdgShareForm form;
  return form;
}

}  // namespace engine
