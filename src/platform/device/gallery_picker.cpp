/*
 * Holds at most one picture request in a shared slot and brings its answer back through the main
 * thread's queue. Request fills the slot, then leaves it to the game's screen, to a headless wait
 * or to the platform's picker; a chosen path comes in through Answer, which empties the slot and
 * posts the callback. An empty `picked` means nothing waits, whatever number and title the slot
 * still holds.
 */
#include "platform/device/gallery_picker.h"

#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/device/picker_form.h"
#include "platform/loop/main_thread_queue.h"

namespace engine {
namespace {

struct Waiting {
  GalleryPicker::Picked picked;
  uint64_t request = 0;  // numbers the requests, so a late dialog answers only its own
  std::string title;
};

PickerForm* formForTesting = nullptr;

PickerForm& Form() { return formForTesting ? *formForTesting : PickerForm::Platform(); }

Waiting& Current() {
  static Waiting waiting;
  return waiting;
}

uint64_t nextRequest = 1;

void Deliver(GalleryPicker::Picked picked, std::string path) {
  MainThreadQueue::Instance().Post([picked = std::move(picked), path = std::move(path)] { picked(path); });
}

}  // namespace

GalleryPicker::Permission GalleryPicker::Request(Picked picked, const std::string& title, const std::string& mimeType) {
  if (!picked) return Permission::Granted;
  Waiting& waiting = Current();
  if (waiting.picked) Deliver(std::move(waiting.picked), "");
  // The slot is filled before onRequest or the picker runs, since either may answer or ask for the
  // dialog before it returns.
  waiting = {std::move(picked), nextRequest++, title};
  if (onRequest && !HasSystemGallery()) {
    onRequest();
    return Permission::Granted;
  }
  if (Device::headless()) {
    Log::Info("Waiting for a picture to be picked");
    return Permission::Granted;
  }
  // The result is ignored: without a dialog the request keeps waiting for Answer.
  OpenDialog(waiting.request);
  return Permission::Granted;
}

const char* GalleryPicker::PermissionName(Permission permission) {
  switch (permission) {
    case Permission::Denied:
      return "Denied";
    case Permission::Granted:
      return "Granted";
    case Permission::ShouldAsk:
      return "ShouldAsk";
  }
  return "Denied";
}

bool GalleryPicker::HasFileDialog() { return !Device::headless() && Form().Available(); }

// A headless run opens no picker, so there the game's screen always stands in.
bool GalleryPicker::HasSystemGallery() { return !Device::headless() && Form().IsSystemGallery(); }

bool GalleryPicker::OpenFileDialog() {
  if (!Current().picked || Device::headless()) return false;
  return OpenDialog(Current().request);
}

std::filesystem::path GalleryPicker::PicturesFolder() { return Form().PicturesFolder(); }

void GalleryPicker::SetFormForTesting(PickerForm* form) { formForTesting = form; }

bool GalleryPicker::OpenDialog(uint64_t request) {
  const bool opened = Form().Open(Current().title, [request](const std::string& path) {
    // If request 1's dialog is still open when request 2 takes the slot, its answer carries 1,
    // finds 2 and is dropped.
    if (Current().request != request || !Current().picked) return;  // answered meanwhile
    Answer(path);
  });
  if (!opened) Log::Info("No file dialog: drop a picture on the window to pick it");
  return opened;
}

void GalleryPicker::Answer(const std::string& path) {
  Waiting& waiting = Current();
  if (!waiting.picked) {
    Log::Info("A picture was given but nobody asked for one: " + path);
    return;
  }
  Deliver(std::move(waiting.picked), path);
  // A moved-from std::function is in an unspecified state, so it takes this assignment to make
  // waiting() surely false.
  waiting.picked = nullptr;
}

bool GalleryPicker::waiting() { return static_cast<bool>(Current().picked); }

}  // namespace engine
