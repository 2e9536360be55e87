#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

// The platform's own picture picker behind GalleryPicker: a file dialog on
// the desktop, the gallery on a phone. GalleryPicker keeps the waiting
// request; a form only opens its picker and says what was chosen. A
// headless run never opens one.
class PickerForm {
 public:
  using Answered = std::function<void(const std::string& path)>;  // empty: nothing was chosen

  virtual ~PickerForm() = default;
  // Whether Open() has a picker to show, so the game offers it only then.
  virtual bool Available() const = 0;
  // Whether Open() shows the system's own photo gallery, as a phone's does.
  // Then the gallery is the picker and the game shows no picker screen of
  // its own; a file dialog (or no picker at all) leaves that screen to the game.
  virtual bool IsSystemGallery() const = 0;
  // Opens the picker titled `title`; `answered` runs on the main thread once
  // it closes. False when there is no picker to open: then only a dropped
  // file or a script answers the request.
  virtual bool Open(const std::string& title, Answered answered) = 0;
  // The folder of the player's own pictures that the game's picker screen
  // lists; empty where there is none to list (a phone keeps its pictures in
  // the gallery, a build without the desktop services knows no folder).
  virtual std::filesystem::path PicturesFolder() const = 0;

  // The form this build was made with (see UrlForm::Platform).
  static PickerForm& Platform();
};

}  // namespace engine
