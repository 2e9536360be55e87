#include <emscripten.h>

#include "platform/device/url_form.h"

namespace engine {
namespace {

// With "noopener" the browser hands back no window, so a blocked pop-up
// cannot be told apart: the request counts as made.
// clang-format off
EM_JS(void, tessera_open_tab, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });
// clang-format on

// A new tab, so the game's page stays where it was; the opened page gets no
// handle back to this one.
class BrowserUrlForm : public UrlForm {
 public:
  bool Open(const std::string& url) override {
    tessera_open_tab(url.c_str());
    return true;
  }
};

}  // namespace

UrlForm& UrlForm::Platform() {
  static BrowserUrlForm form;
  return form;
}

}  // namespace engine
