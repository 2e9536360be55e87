#include <emscripten.h>

#include "platform/device/share_form.h"

namespace engine {
namespace {

// 1 once the share sheet or the download is under way, 0 without the file.
// clang-format off
EM_JS(int, tessera_share_image, (const char* pathText, const char* subject, const char* message), {
  const path = UTF8ToString(pathText);
  let bytes;
  try {
    bytes = FS.readFile(path);
  } catch (e) {
    return 0;
  }
  const file = new File([bytes], path.split('/').pop(), {type : 'image/png'});
  const download = () => {
    const url = URL.createObjectURL(file);
    const link = document.createElement('a');
    link.href = url;
    link.download = file.name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  };
  const data = {files : [file], title : UTF8ToString(subject), text : UTF8ToString(message)};
  if (navigator.canShare && navigator.canShare(data)) {
    navigator.share(data).catch((e) => {
      if (e.name !== 'AbortError') download();
    });
  } else {
    download();
  }
  return 1;
});
// clang-format on

// The Web Share API with the image itself, where the browser can share files
// (a phone's share sheet); elsewhere, or when sharing fails for another
// reason than the player's cancel, the image is downloaded instead. A page
// keeps no pictures of its own, so nothing is kept.
class BrowserShareForm : public ShareForm {
 public:
  std::optional<ShareSheet::Kept> Keep(const std::filesystem::path&, const std::string&) override {
    return std::nullopt;
  }
  bool Share(const std::string& imagePath, const std::string&, const std::string& subject,
             const std::string& message) override {
    return tessera_share_image(imagePath.c_str(), subject.c_str(), message.c_str()) != 0;
  }
};

}  // namespace

ShareForm& ShareForm::Platform() {
  static BrowserShareForm form;
  return form;
}

}  // namespace engine
