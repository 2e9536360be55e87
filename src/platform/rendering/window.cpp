#include "platform/rendering/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/core/log.h"
#include "platform/images/image_codec.h"
#include "platform/rendering/screen.h"

namespace engine {
namespace {

using Type = RawInputEvent::Type;

constexpr int kMinimumWindowSide = 240;  // smaller than any layout can use
constexpr const char* kNoDisplay = "No display to open the window on; run with --headless to play without a window.";

// SDL numbers the buttons left 1, middle 2, right 3; the game left 0, right 1, middle 2.
int GameButton(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

RawInputEvent Event(Type type, int id = 0, Vec2 position = {}) {
  RawInputEvent event;
  event.type = type;
  event.id = id;
  event.position = position;
  return event;
}

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// The shortcut a key stands for, if any. Panning keys repeat while held;
// the others act once per press.
std::optional<Key> ShortcutKey(const SDL_Keysym& keysym, bool repeat) {
  const SDL_Keycode key = keysym.sym;
  switch (key) {
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    default:
      break;
  }
  if (repeat) return std::nullopt;
  const bool shift = (keysym.mod & KMOD_SHIFT) != 0;
  if (key >= SDLK_1 && key <= SDLK_9 && !shift)
    return static_cast<Key>(static_cast<int>(Key::Number1) + (key - SDLK_1));
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return static_cast<Key>(static_cast<int>(Key::Number1) + (key - SDLK_KP_1));
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
      return Key::Escape;
    case SDLK_AC_BACK:
      return Key::Back;
    case SDLK_b:
      return Key::B;
    case SDLK_n:
      return Key::N;
    case SDLK_h:
      return Key::H;
    case SDLK_PLUS:
    case SDLK_EQUALS:  // the plus key without shift
    case SDLK_KP_PLUS:
      return Key::ZoomIn;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      return Key::ZoomOut;
    case SDLK_LEFTBRACKET:
      return Key::PreviousNumber;
    case SDLK_RIGHTBRACKET:
      return Key::NextNumber;
    case SDLK_F1:
    case SDLK_QUESTION:
      return Key::Help;
    case SDLK_SLASH:
      return shift ? Key::Help : Key::Find;  // "?" on most layouts with shift
    default:
      return std::nullopt;
  }
}

}  // namespace

Window::Window(WindowOptions options) : options_(std::move(options)) {
  options_.width = std::max(options_.width, 1);
  options_.height = std::max(options_.height, 1);
  if (options_.headless) {
    // Whatever else starts SDL later (sound, fonts) must find no device either.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  }
  // A phone's back button must reach the game instead of closing it.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // The click that focuses the window is also a click on the game.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");

  // Without a display SDL falls back to a driver that draws nowhere, and the
  // game would run unseen until killed. Asked before SDL looks, so the
  // player reads one line and not the drivers' complaints.
  if (!options_.headless && DisplayMissing()) {
    noDisplay_ = true;
    Log::Error(kNoDisplay);
    Resize(options_.width, options_.height);
    return;
  }
  const uint32_t subsystems = options_.headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO;
  if (SDL_InitSubSystem(subsystems) != 0) {
    noDisplay_ = !options_.headless;
    Log::Error(std::string("SDL could not start: ") + SDL_GetError() +
               (options_.headless ? "" : "; run with --headless to play without a window."));
    Resize(options_.width, options_.height);
    return;
  }
  initialisedSubsystems_ = subsystems;

  if (options_.headless) {
    ok_ = true;
    Resize(options_.width, options_.height);
    return;
  }
  if (DisplayMissing()) {
    noDisplay_ = true;
    Log::Error(kNoDisplay);
    Resize(options_.width, options_.height);
    return;
  }
  const WindowGeometry place = PlaceOnScreens();
  window_ = SDL_CreateWindow(options_.title.c_str(), place.x, place.y, place.width, place.height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    Log::Error(std::string("The window could not be opened: ") + SDL_GetError());
    Resize(options_.width, options_.height);
    return;
  }
  SDL_SetWindowMinimumSize(window_, kMinimumWindowSide, kMinimumWindowSide);
  SetIcon();
  ok_ = true;
  UpdatePixelSize();
}

// A missing or broken icon costs one log line and leaves the system's icon.
void Window::SetIcon() {
  if (options_.iconPath.empty()) return;
  const auto icon = ImageCodec::DecodeFile(options_.iconPath);
  if (!icon) return;  // the decoder has logged why
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon->TopDownRgba()), icon->width(), icon->height(), 32,
                                         icon->width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Warning(std::string("The window icon could not be made: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window_, surface);  // SDL copies the pixels
  SDL_FreeSurface(surface);
  hasIcon_ = true;
}

// A driver chosen on purpose (SDL_VIDEODRIVER) is the player's business.
// Before SDL starts, the environment decides; once it has, the driver it
// picked does.
bool Window::DisplayMissing() const {
  if (Set("SDL_VIDEODRIVER")) return false;
#if defined(__linux__) && !defined(__ANDROID__)
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) return true;
#endif
  if (!(SDL_WasInit(SDL_INIT_VIDEO) & SDL_INIT_VIDEO)) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string_view name = driver ? driver : "";
  return name.empty() || name == "offscreen" || name == "dummy";
}

WindowGeometry Window::PlaceOnScreens() const {
  const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED);
  std::vector<WindowGeometry> screens;
  const int displays = SDL_GetNumVideoDisplays();
  for (int i = 0; i < displays; ++i) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(i, &usable) == 0) screens.push_back({usable.x, usable.y, usable.w, usable.h});
  }
  if (screens.empty()) return {centred, centred, options_.width, options_.height};
  WindowGeometry wanted{0, 0, options_.width, options_.height};
  if (options_.x && options_.y) {
    wanted.x = *options_.x;
    wanted.y = *options_.y;
  } else {
    wanted.x = screens[0].x + (screens[0].width - wanted.width) / 2;
    wanted.y = screens[0].y + (screens[0].height - wanted.height) / 2;
  }
  return FitOnScreens(wanted, screens);
}

WindowGeometry Window::FitOnScreens(WindowGeometry wanted, const std::vector<WindowGeometry>& screens) {
  if (screens.empty()) return wanted;
  // The screen holding the window's top middle, where the title bar is grabbed.
  constexpr int kGrip = 48;
  const int gripX = wanted.x + wanted.width / 2;
  const WindowGeometry* home = nullptr;
  for (const WindowGeometry& screen : screens) {
    if (gripX >= screen.x && gripX < screen.x + screen.width && wanted.y >= screen.y &&
        wanted.y + kGrip <= screen.y + screen.height) {
      home = &screen;
      break;
    }
  }
  const WindowGeometry& screen = home ? *home : screens[0];
  WindowGeometry placed = wanted;
  placed.width = std::clamp(wanted.width, kMinimumWindowSide, std::max(kMinimumWindowSide, screen.width));
  placed.height = std::clamp(wanted.height, kMinimumWindowSide, std::max(kMinimumWindowSide, screen.height));
  if (!home) {
    placed.x = screen.x + (screen.width - placed.width) / 2;
    placed.y = screen.y + (screen.height - placed.height) / 2;
    return placed;
  }
  placed.x = std::clamp(placed.x, screen.x, screen.x + screen.width - placed.width);
  placed.y = std::clamp(placed.y, screen.y, screen.y + screen.height - placed.height);
  return placed;
}

std::optional<WindowGeometry> Window::geometry() const {
  if (!window_) return std::nullopt;
  const uint32_t flags = SDL_GetWindowFlags(window_);
  if (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP))
    return std::nullopt;
  WindowGeometry place;
  SDL_GetWindowPosition(window_, &place.x, &place.y);
  SDL_GetWindowSize(window_, &place.width, &place.height);
  return place;
}

Window::~Window() {
  if (window_) SDL_DestroyWindow(window_);
  if (initialisedSubsystems_) SDL_QuitSubSystem(initialisedSubsystems_);
}

void Window::Poll(InputState& input) {
  if (!initialisedSubsystems_) return;
  const bool mobile = Engine::Exists() && Engine::Get().options().mobile;
  // SDL starts with text events on; they flow only while a field asks.
  if (input.textInput != (SDL_IsTextInputActive() == SDL_TRUE)) {
    if (input.textInput)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  }
  SDL_Event event;
  while (SDL_PollEvent(&event)) Translate(event, mobile, input);
}

void Window::WaitForInput(double seconds) {
  if (!initialisedSubsystems_ || options_.headless) return EventSource::WaitForInput(seconds);
  SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(seconds * 1000)));
}

bool Window::TakeExposed() {
  const bool exposed = exposed_;
  exposed_ = false;
  return exposed;
}

void Window::Translate(const SDL_Event& event, bool mobile, InputState& input) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      TranslateMouseButton(event, mobile, input);
      break;
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // the finger events already said it
      const Vec2 at = MousePixel(event.motion.x, event.motion.y);
      if (!mobile) {
        input.Queue(Event(Type::MouseMove, 0, at));
      } else if (mouseFingerDown_) {
        input.Queue(Event(Type::TouchMove, FingerIdFor(SDL_MOUSE_TOUCHID, 0), at));
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      RawInputEvent wheel = Event(Type::Wheel, 0, MousePixel(event.wheel.mouseX, event.wheel.mouseY));
      wheel.amount = event.wheel.preciseY * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f);
      input.Queue(wheel);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& touch = event.tfinger;
      if (touch.touchId == SDL_MOUSE_TOUCHID) break;  // made up from the mouse, which is handled itself
      const Vec2 at = FingerPixel(touch.x, touch.y);
      if (event.type == SDL_FINGERUP) {
        input.Queue(Event(Type::TouchUp, ReleaseFingerId(touch.touchId, touch.fingerId), at));
      } else {
        input.Queue(Event(event.type == SDL_FINGERDOWN ? Type::TouchDown : Type::TouchMove,
                          FingerIdFor(touch.touchId, touch.fingerId), at));
      }
      break;
    }
    case SDL_KEYDOWN:
      TranslateKey(event, input);
      break;
    case SDL_TEXTINPUT:
      if (input.textInput) {
        RawInputEvent typed = Event(Type::Text);
        typed.text = event.text.text;
        input.Queue(typed);
      }
      break;
    case SDL_WINDOWEVENT:
      TranslateWindowEvent(event, input);
      break;
    case SDL_QUIT:
      input.Queue(Event(Type::Quit));
      break;
    case SDL_DROPFILE:
      if (event.drop.file) {
        const std::string path = event.drop.file;
        SDL_free(event.drop.file);
        if (onFileDropped) onFileDropped(path);
      }
      break;
    case SDL_DROPTEXT:
      SDL_free(event.drop.file);  // dragged text means nothing to the game, but is ours to free
      break;
    default:
      break;
  }
}

// Ctrl+Q closes the game the way the window's close button does, so it
// leaves through the same save. Other keys with Ctrl or Alt are the desktop's.
void Window::TranslateKey(const SDL_Event& event, InputState& input) {
  const SDL_Keysym& keysym = event.key.keysym;
  const bool control = (keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
  if (control && keysym.sym == SDLK_q && !event.key.repeat) {
    input.Queue(Event(Type::Quit));
    return;
  }
  if (control && keysym.sym == SDLK_f && !event.key.repeat) {
    RawInputEvent find = Event(Type::KeyDown);
    find.key = Key::Find;
    input.Queue(find);
    return;
  }
  if (control || (keysym.mod & KMOD_ALT)) return;
  // While a field takes the typing, keys are text: only Backspace (erase)
  // and Escape (back) are keys then.
  if (input.textInput) {
    if (keysym.sym == SDLK_BACKSPACE) {
      RawInputEvent erase = Event(Type::KeyDown);
      erase.key = Key::Erase;
      input.Queue(erase);
      return;
    }
    if (keysym.sym != SDLK_ESCAPE) return;
  }
  if (const std::optional<Key> key = ShortcutKey(keysym, event.key.repeat != 0)) {
    RawInputEvent press = Event(Type::KeyDown);
    press.key = *key;
    input.Queue(press);
    // Escape is also the phone's back key, for what listens to that one.
    if (*key == Key::Escape) {
      press.key = Key::Back;
      input.Queue(press);
    }
  }
}

void Window::TranslateMouseButton(const SDL_Event& event, bool mobile, InputState& input) {
  const SDL_MouseButtonEvent& button = event.button;
  if (button.which == SDL_TOUCH_MOUSEID) return;  // the finger events already said it
  const bool down = event.type == SDL_MOUSEBUTTONDOWN;
  const Vec2 at = MousePixel(button.x, button.y);
  const int gameButton = GameButton(button.button);
  if (!mobile) {
    if (gameButton >= 0) input.Queue(Event(down ? Type::MouseDown : Type::MouseUp, gameButton, at));
    return;
  }
  // A phone has one kind of press: the left button is the finger.
  if (gameButton != 0 || down == mouseFingerDown_) return;
  mouseFingerDown_ = down;
  if (down) {
    input.Queue(Event(Type::TouchDown, FingerIdFor(SDL_MOUSE_TOUCHID, 0), at));
  } else {
    input.Queue(Event(Type::TouchUp, ReleaseFingerId(SDL_MOUSE_TOUCHID, 0), at));
  }
}

void Window::TranslateWindowEvent(const SDL_Event& event, InputState& input) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST: {
      RawInputEvent focus = Event(Type::Focus);
      focus.focused = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
      input.Queue(focus);
      break;
    }
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      exposed_ = true;
      break;
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      exposed_ = true;
      // Without a window the event carries the new size in pixels.
      if (window_)
        UpdatePixelSize();
      else
        Resize(event.window.data1, event.window.data2);
      break;
    default:
      break;
  }
}

void Window::UpdatePixelSize() {
  int pointsWide = 0, pointsHigh = 0, pixelsWide = 0, pixelsHigh = 0;
  SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
  SDL_GetWindowSizeInPixels(window_, &pixelsWide, &pixelsHigh);
  pixelsPerPoint_ = pointsWide > 0 ? static_cast<float>(pixelsWide) / pointsWide : 1.f;
  Resize(pixelsWide, pixelsHigh);
}

void Window::Resize(int pixelWidth, int pixelHeight) {
  pixelWidth_ = std::max(pixelWidth, 1);
  pixelHeight_ = std::max(pixelHeight, 1);
  Screen::SetSize(pixelWidth_, pixelHeight_);
}

// The centre of the pixel the mouse is on, so a press on the bottom row lands
// inside it rather than on its edge.
Vec2 Window::MousePixel(int x, int y) const {
  return {(x + 0.5f) * pixelsPerPoint_, pixelHeight_ - (y + 0.5f) * pixelsPerPoint_};
}

Vec2 Window::FingerPixel(float x, float y) const { return {x * pixelWidth_, (1 - y) * pixelHeight_}; }

// SDL's finger ids are large and only unique per touch device; the game
// numbers the fingers down from 0 up, reusing the lowest free number.
int Window::FingerIdFor(int64_t device, int64_t finger) {
  for (const ActiveFinger& f : fingers_) {
    if (f.device == device && f.finger == finger) return f.id;
  }
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const ActiveFinger& f) { return f.id == id; })) ++id;
  fingers_.push_back({device, finger, id});
  return id;
}

int Window::ReleaseFingerId(int64_t device, int64_t finger) {
  const int id = FingerIdFor(device, finger);
  std::erase_if(fingers_, [&](const ActiveFinger& f) { return f.device == device && f.finger == finger; });
  return id;
}

}  // namespace engine
