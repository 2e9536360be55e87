#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/device/gallery_picker.h"
#include "platform/device/picker_form.h"

namespace tests {

// A picker form of the test's own in place of the platform's while it lives:
// a phone's gallery or a desktop's file dialog. It records every opening
// and answers when the test chooses.
class FakePickerForm : public engine::PickerForm {
 public:
  explicit FakePickerForm(bool systemGallery) : systemGallery_(systemGallery) {
    engine::GalleryPicker::SetFormForTesting(this);
  }
  ~FakePickerForm() override { engine::GalleryPicker::SetFormForTesting(nullptr); }
  FakePickerForm(const FakePickerForm&) = delete;
  FakePickerForm& operator=(const FakePickerForm&) = delete;

  bool Available() const override { return true; }
  bool IsSystemGallery() const override { return systemGallery_; }
  bool Open(const std::string& title, Answered answered) override {
    opened.push_back(title);
    answered_ = std::move(answered);
    return true;
  }
  std::filesystem::path PicturesFolder() const override { return {}; }

  // What the player chose in the picker last opened; "" cancels.
  void Choose(const std::string& path) {
    if (answered_) std::exchange(answered_, nullptr)(path);
  }

  std::vector<std::string> opened;  // the titles, one per opening

 private:
  bool systemGallery_;
  Answered answered_;
};

}  // namespace tests
