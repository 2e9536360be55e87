#include "platform/core/log.h"
#include "platform/device/url_form.h"

namespace engine {
namespace {

// Built without the desktop services: an address is recorded (by UrlOpener)
// and logged, as in a headless run, and nothing is started.
class RecordingUrlForm : public UrlForm {
 public:
  bool Open(const std::string& url) override {
    Log::Info("Would open " + url);
    return true;
  }
};

}  // namespace

UrlForm& UrlForm::Platform() {
  static RecordingUrlForm form;
  return form;
}

}  // namespace engine
