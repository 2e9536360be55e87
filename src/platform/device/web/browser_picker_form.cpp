#include <emscripten.h>

#include "platform/device/picker_form.h"
#include "platform/loop/main_thread_queue.h"

namespace engine {
namespace {

// The input is made once; its answer comes back through tessera_photo_picked.
// clang-format off
EM_JS(void, tessera_open_photo_input, (), {
  let input = document.getElementById('tessera-photo');
  if (!input) {
    input = document.createElement('input');
    input.type = 'file';
    input.accept = 'image/*';
    input.id = 'tessera-photo';
    input.style.display = 'none';
    document.body.appendChild(input);
    input.addEventListener('cancel', () => Module._tessera_photo_picked(0));
    input.addEventListener('change', () => {
      const file = input.files[0];
      if (!file) return Module._tessera_photo_picked(0);
      const png = file.type === 'image/png' || file.name.toLowerCase().endsWith('.png');
      file.arrayBuffer().then((bytes) => {
        FS.writeFile(png ? '/tmp/picked.png' : '/tmp/picked.jpg', new Uint8Array(bytes));
        Module._tessera_photo_picked(png ? 1 : 2);
      }, () => Module._tessera_photo_picked(0));
    });
  }
  input.value = "";
  input.click();
});
// clang-format on

PickerForm::Answered& Waiting() {
  static PickerForm::Answered answered;
  return answered;
}

// The browser's file input for images, which on a phone opens its gallery
// or camera: the system's own picker, so the game shows no picker screen.
// The chosen file is copied into the page's memory, where the creator reads
// it like any photo; its kind comes from its name or type.
class BrowserPickerForm : public PickerForm {
 public:
  bool Available() const override { return true; }
  bool IsSystemGallery() const override { return true; }
  std::filesystem::path PicturesFolder() const override { return {}; }
  bool Open(const std::string&, Answered answered) override {
    Waiting() = std::move(answered);
    tessera_open_photo_input();
    return true;
  }
};

}  // namespace

// 0: nothing was chosen; 1: a PNG, 2: another image, already in /tmp.
extern "C" EMSCRIPTEN_KEEPALIVE void tessera_photo_picked(int kind) {
  const std::string path = kind == 1 ? "/tmp/picked.png" : kind == 2 ? "/tmp/picked.jpg" : "";
  MainThreadQueue::Instance().Post([path] {
    if (auto answered = std::exchange(Waiting(), nullptr)) answered(path);
  });
}

PickerForm& PickerForm::Platform() {
  static BrowserPickerForm form;
  return form;
}

}  // namespace engine
