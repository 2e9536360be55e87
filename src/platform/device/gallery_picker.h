#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// The phone's gallery picker. One request waits at a time; it is answered by
// Answer() (a script's `pick FILE`, or a file dropped on the window) or by
// the platform's picker (PickerForm: on the desktop a file dialog, zenity or
// kdialog, when installed). A headless run never opens a dialog. The answer reaches the callback on a
// later frame, as a phone's picker would.
class GalleryPicker {
 public:
  using Picked = std::function<void(const std::string& path)>;  // empty: nothing was picked

  // A request made while another waits answers the older one with nothing.
  static void Request(Picked picked);
  // Answers the waiting request; an empty path cancels it. Without a
  // waiting request the answer is logged and dropped.
  static void Answer(const std::string& path);
  static bool waiting();

 private:
  static void OpenDialog(uint64_t request);
};

}  // namespace engine
