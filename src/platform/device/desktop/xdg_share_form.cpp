#include <filesystem>

#include "platform/device/desktop/process_launcher.h"
#include "platform/device/share_form.h"

namespace engine {
namespace {

// A desktop has no share sheet: the copy waits in the Pictures folder, which
// opens when the desktop has an opener; without one the toast saying where
// it went is all there is.
class XdgShareForm : public ShareForm {
 public:
  bool Share(const std::string& imagePath, const std::string&, const std::string&) override {
    constexpr const char* kOpener = "xdg-open";
    if (!ProcessLauncher::IsOnPath(kOpener)) return true;
    return ProcessLauncher::Start({kOpener, std::filesystem::path(imagePath).parent_path().string()});
  }
};

}  // namespace

ShareForm& ShareForm::Platform() {
  static XdgShareForm form;
  return form;
}

}  // namespace engine
