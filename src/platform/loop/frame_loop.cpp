#include "platform/loop/frame_loop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/loop/engine.h"
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {

std::function<bool()>& Frame() {
  static std::function<bool()> frame;
  return frame;
}

// clang-format off
EM_JS(void, ListenForPageHiding, (), {
  const shown = (visible) => Module._tessera_page_shown(visible ? 1 : 0);
  document.addEventListener('visibilitychange', () => shown(document.visibilityState === 'visible'));
  window.addEventListener('pagehide', () => shown(false));
  window.addEventListener('pageshow', () => shown(document.visibilityState === 'visible'));
});
// clang-format on

// Emscripten leaves the caller by throwing, and the exception-handling
// wrappers on the way out hand the stack below main back, though the game's
// objects live there. Once main is left, the stack pointer is put back
// under them, so nothing that runs later (frames, the page's event
// handlers) writes over them.
// clang-format off
EM_JS(void, KeepCallerStack, (), {
  const floor = stackSave();
  addOnPostRun(() => stackRestore(floor));
});
// clang-format on

void RunOneFrame() {
  if (!Frame()()) emscripten_cancel_main_loop();
}

}  // namespace

// A hidden page gets no more frames, and a phone may end it without a word,
// so hiding is going to the background at once (progress is saved then),
// not at the next frame. Called by the page's listeners below.
extern "C" EMSCRIPTEN_KEEPALIVE void tessera_page_shown(int shown) {
  static bool background = false;
  if (!Engine::Exists() || background == !shown) return;
  background = !shown;
  Engine::Get().SendApplicationPause(background);
}

// The browser paces the frames to the display; what the caller set up on
// its stack lives on while the page runs.
bool FrameLoop::PacedByBrowser() { return true; }

void FrameLoop::Run(std::function<bool()> frame) {
  Frame() = std::move(frame);
  ListenForPageHiding();
  KeepCallerStack();
  emscripten_set_main_loop(RunOneFrame, 0, true);
}
#else
bool FrameLoop::PacedByBrowser() { return false; }

void FrameLoop::Run(std::function<bool()> frame) {
  while (frame()) {
  }
}
#endif

}  // namespace engine
