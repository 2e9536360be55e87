#include "platform/device/desktop/process_launcher.h"
#include "platform/device/url_form.h"

namespace engine {
namespace {

// The desktop's browser, through its handler for web addresses.
class XdgUrlForm : public UrlForm {
 public:
  bool Open(const std::string& url) override { return ProcessLauncher::Start({"xdg-open", url}); }
};

}  // namespace

UrlForm& UrlForm::Platform() {
  static XdgUrlForm form;
  return form;
}

}  // namespace engine
