#include "platform/device/share_form.h"

namespace engine {
namespace {

// Built without the desktop services: ShareSheet has recorded and logged the
// request, as in a headless run, and nothing more happens.
class RecordingShareForm : public ShareForm {
 public:
  bool Share(const std::string&, const std::string&, const std::string&) override { return true; }
};

}  // namespace

ShareForm& ShareForm::Platform() {
  static RecordingShareForm form;
  return form;
}

}  // namespace engine
