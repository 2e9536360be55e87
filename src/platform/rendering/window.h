#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/loop/engine.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowOptions {
  std::string title = "Tessera";
  int width = 540;  // pixels; portrait like a phone
  int height = 960;
  bool headless = false;  // no window: the renderer draws into an offscreen surface
  std::string iconPath;   // a PNG for the title bar and the task switcher; empty: the system's
  // Where the window was last time, in desktop points; centred when unset
  // or when no screen present shows enough of it.
  std::optional<int> x, y;
};

// A window's place on the desktop, in points.
struct WindowGeometry {
  int x = 0, y = 0, width = 0, height = 0;
};

// The game's window and its input. Headless there is no window at all, only
// its size, and the event queue still works so tests can push SDL events.
// Positions handed to the input are window pixels from the bottom-left.
// When the engine runs as a phone (EngineOptions::mobile) the mouse is
// finger 0, so a desktop mouse plays like a touch screen.
// Keeps Screen's size up to date. Hand it to the engine with
// SetEventSource; it must outlive the SdlRenderer drawing into it.
class Window : public EventSource {
 public:
  explicit Window(WindowOptions options = {});
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void Poll(InputState& input) override;
  void WaitForInput(double seconds) override;
  // Whether the system may have lost what the window showed (first shown,
  // uncovered, resized) since the last call: the next frame must be drawn.
  bool TakeExposed();

  // Called from Poll with the path of a file dropped onto the window.
  std::function<void(const std::string& path)> onFileDropped;

  // False when SDL or the window could not be set up (logged once).
  bool ok() const { return ok_; }
  // True when it failed because there is no display to show a window on.
  bool noDisplay() const { return noDisplay_; }
  // The window's place now; nothing headless or while it is maximised,
  // full screen or minimised (those are not a size to come back to).
  std::optional<WindowGeometry> geometry() const;

  // Moves a remembered place onto the screens present: a window whose title
  // bar would be off every screen is centred on the first one, and one
  // larger than its screen shrinks to it.
  static WindowGeometry FitOnScreens(WindowGeometry wanted, const std::vector<WindowGeometry>& screens);
  bool headless() const { return options_.headless; }
  // Whether the window shows the icon it was given.
  bool hasIcon() const { return hasIcon_; }
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  SDL_Window* sdlWindow() const { return window_; }  // null when headless

 private:
  void Translate(const SDL_Event& event, bool mobile, InputState& input);
  void TranslateMouseButton(const SDL_Event& event, bool mobile, InputState& input);
  void TranslateWindowEvent(const SDL_Event& event, InputState& input);
  void TranslateKey(const SDL_Event& event, InputState& input);
  bool DisplayMissing() const;
  // Where the window opens: the remembered place fitted to the screens.
  WindowGeometry PlaceOnScreens() const;
  void Resize(int pixelWidth, int pixelHeight);
  void SetIcon();
  void UpdatePixelSize();
  // SDL reports the mouse in window points; the game works in pixels.
  Vec2 MousePixel(int x, int y) const;
  Vec2 FingerPixel(float x, float y) const;
  int FingerIdFor(int64_t device, int64_t finger);
  int ReleaseFingerId(int64_t device, int64_t finger);

  struct ActiveFinger {
    int64_t device;
    int64_t finger;
    int id;
  };

  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  uint32_t initialisedSubsystems_ = 0;
  bool ok_ = false;
  bool hasIcon_ = false;
  bool noDisplay_ = false;
  int pixelWidth_ = 0;
  int pixelHeight_ = 0;
  float pixelsPerPoint_ = 1;
  bool mouseFingerDown_ = false;
  bool exposed_ = true;
  std::vector<ActiveFinger> fingers_;
};

}  // namespace engine
