#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

class PickerForm;

// The phone's gallery picker. One request waits at a time; it is answered by
// Answer() (the game's own picker screen, a script's `pick FILE`, or a file
// dropped on the window) or by the platform's picker (PickerForm: a phone's
// gallery; on the desktop a file dialog, zenity or kdialog, when installed).
// A headless run never opens the platform's picker. The answer reaches the
// callback on a later frame, as a phone's picker would.
//
// A game that has a picker screen of its own sets onRequest. Where the
// platform's picker is the system gallery (a phone) the gallery opens and
// the screen is never asked for; elsewhere (a desktop, a headless run) the
// screen stands in for the gallery and opens the file dialog only when the
// player asks for it (OpenFileDialog). Without onRequest the platform's
// picker opens at once.
class GalleryPicker {
 public:
  using Picked = std::function<void(const std::string& path)>;  // empty: nothing was picked
  // What the phone says about the photo permission; the desktop always grants it.
  enum class Permission { Denied, Granted, ShouldAsk };

  // A request made while another waits answers the older one with nothing.
  static Permission Request(Picked picked, const std::string& title = "Choose a picture",
                            const std::string& mimeType = "image/*");
  // Answers the waiting request; an empty path cancels it. Without a
  // waiting request the answer is logged and dropped.
  static void Answer(const std::string& path);
  static bool waiting();
  static const char* PermissionName(Permission permission);

  // Shows the game's picker screen for the waiting request.
  static inline std::function<void()> onRequest;
  // Whether the platform's picker is the system gallery, so a request never
  // shows the game's picker screen.
  static bool HasSystemGallery();
  static bool HasFileDialog();
  // Opens the platform's picker for the waiting request; false (logged)
  // when there is none or nothing waits.
  static bool OpenFileDialog();
  // The folder of the player's pictures for the game's picker screen: on the
  // desktop the Pictures folder; empty where the platform has none to list.
  static std::filesystem::path PicturesFolder();
  // Tests put a form of their own in place of the platform's; nullptr puts
  // the platform's back.
  static void SetFormForTesting(PickerForm* form);

 private:
  static bool OpenDialog(uint64_t request);
};

}  // namespace engine
