#include "platform/device/desktop/process_launcher.h"
#include "platform/device/share_form.h"

namespace engine {
namespace {

// A desktop has no share sheet: the image opens with the desktop's handler
// for it, from where the player can pass it on.
class XdgShareForm : public ShareForm {
 public:
  bool Share(const std::string& imagePath, const std::string&, const std::string&) override {
    return ProcessLauncher::Start({"xdg-open", imagePath});
  }
};

}  // namespace

ShareForm& ShareForm::Platform() {
  static XdgShareForm form;
  return form;
}

}  // namespace engine
