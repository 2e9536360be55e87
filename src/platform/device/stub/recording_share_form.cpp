#include "platform/device/share_form.h"

namespace engine {
namespace {

// Built without the desktop services: ShareSheet has recorded and logged the
// request, as in a headless run, and nothing more happens.
class RecordingShareForm : public ShareForm {
 public:
  std::optional<ShareSheet::Kept> Keep(const std::filesystem::path&, const std::string&) override {
    return std::nullopt;
  }
  bool Share(const std::string&, const std::string&, const std::string&, const std::string&) override { return true; }
};

}  // namespace

ShareForm& ShareForm::Platform() {
  static RecordingShareForm form;
  return form;
}

}  // namespace engine
