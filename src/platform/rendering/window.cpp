#include "platform/rendering/window.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/images/image_codec.h"
#include "platform/rendering/screen.h"

namespace engine {
namespace {

using Type = RawInputEvent::Type;

constexpr int kMinimumWindowSide = 240;  // smaller than any layout can use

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

  const uint32_t subsystems = options_.headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO;
  if (SDL_InitSubSystem(subsystems) != 0) {
    Log::Error(std::string("SDL could not start: ") + SDL_GetError());
    Resize(options_.width, options_.height);
    return;
  }
  initialisedSubsystems_ = subsystems;

  if (options_.headless) {
    ok_ = true;
    Resize(options_.width, options_.height);
    return;
  }
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                             options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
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

Window::~Window() {
  if (window_) SDL_DestroyWindow(window_);
  if (initialisedSubsystems_) SDL_QuitSubSystem(initialisedSubsystems_);
}

void Window::Poll(InputState& input) {
  if (!initialisedSubsystems_) return;
  const bool mobile = Engine::Exists() && Engine::Get().options().mobile;
  SDL_Event event;
  while (SDL_PollEvent(&event)) Translate(event, mobile, input);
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
    case SDL_KEYDOWN: {
      const SDL_Keycode key = event.key.keysym.sym;
      if (!event.key.repeat && (key == SDLK_ESCAPE || key == SDLK_AC_BACK)) {
        RawInputEvent back = Event(Type::KeyDown);
        back.key = Key::Back;
        input.Queue(back);
      } else if (!event.key.repeat && (key == SDLK_b || key == SDLK_n || key == SDLK_h)) {
        RawInputEvent letter = Event(Type::KeyDown);
        letter.key = key == SDLK_b ? Key::B : key == SDLK_n ? Key::N : Key::H;
        input.Queue(letter);
      }
      break;
    }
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
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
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
