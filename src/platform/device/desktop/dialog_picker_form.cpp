#include <vector>

#include "platform/device/desktop/process_launcher.h"
#include "platform/device/picker_form.h"
#include "platform/device/pictures_folder.h"

namespace engine {
namespace {

// The desktop's file dialog (zenity or kdialog, whichever is installed). A
// desktop has no gallery: the game's picker screen lists the Pictures folder
// and offers this dialog for any other file.
class DialogPickerForm : public PickerForm {
 public:
  bool Available() const override { return !DialogCommand("").empty(); }
  bool IsSystemGallery() const override { return false; }
  std::filesystem::path PicturesFolder() const override { return engine::PicturesFolder::Find().value_or(""); }

  bool Open(const std::string& title, Answered answered) override {
    const std::vector<std::string> command = DialogCommand(title);
    if (command.empty()) return false;
    return ProcessLauncher::Run(command, [answered = std::move(answered)](int exitCode, std::string output) {
      while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
      answered(exitCode == 0 ? output : "");
    });
  }

 private:
  static std::vector<std::string> DialogCommand(const std::string& title) {
    const std::string shown = title.empty() ? "Choose a picture" : title;
    if (ProcessLauncher::IsOnPath("zenity")) {
      return {"zenity", "--file-selection", "--title=" + shown,
              "--file-filter=Pictures | *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG *.webp *.WEBP"};
    }
    if (ProcessLauncher::IsOnPath("kdialog")) {
      return {"kdialog", "--title", shown, "--getopenfilename", ".", "*.png *.jpg *.jpeg *.webp|Pictures"};
    }
    return {};
  }
};

}  // namespace

PickerForm& PickerForm::Platform() {
  static DialogPickerForm form;
  return form;
}

}  // namespace engine
