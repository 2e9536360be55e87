#include "platform/device/gallery_picker.h"

#include <vector>

#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/device/process_launcher.h"
#include "platform/loop/main_thread_queue.h"

namespace engine {
namespace {

struct Waiting {
  GalleryPicker::Picked picked;
  uint64_t request = 0;  // numbers the requests, so a late dialog answers only its own
};

Waiting& Current() {
  static Waiting waiting;
  return waiting;
}

uint64_t nextRequest = 1;

void Deliver(GalleryPicker::Picked picked, std::string path) {
  MainThreadQueue::Instance().Post([picked = std::move(picked), path = std::move(path)] { picked(path); });
}

std::vector<std::string> DialogCommand() {
  if (ProcessLauncher::IsOnPath("zenity")) {
    return {"zenity", "--file-selection", "--title=Choose a picture",
            "--file-filter=Pictures | *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG"};
  }
  if (ProcessLauncher::IsOnPath("kdialog")) {
    return {"kdialog", "--title", "Choose a picture", "--getopenfilename", ".", "*.png *.jpg *.jpeg|Pictures"};
  }
  return {};
}

}  // namespace

void GalleryPicker::Request(Picked picked) {
  if (!picked) return;
  Waiting& waiting = Current();
  if (waiting.picked) Deliver(std::move(waiting.picked), "");
  waiting = {std::move(picked), nextRequest++};
  if (Device::headless()) {
    Log::Info("Waiting for a picture to be picked");
    return;
  }
  OpenDialog(waiting.request);
}

void GalleryPicker::OpenDialog(uint64_t request) {
  const std::vector<std::string> command = DialogCommand();
  if (command.empty() || !ProcessLauncher::Run(command, [request](int exitCode, std::string output) {
        if (Current().request != request || !Current().picked) return;  // answered meanwhile
        while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
        Answer(exitCode == 0 ? output : "");
      })) {
    Log::Info("No file dialog: drop a picture on the window to pick it");
  }
}

void GalleryPicker::Answer(const std::string& path) {
  Waiting& waiting = Current();
  if (!waiting.picked) {
    Log::Info("A picture was given but nobody asked for one: " + path);
    return;
  }
  Deliver(std::move(waiting.picked), path);
  waiting.picked = nullptr;
}

bool GalleryPicker::waiting() { return static_cast<bool>(Current().picked); }

}  // namespace engine
