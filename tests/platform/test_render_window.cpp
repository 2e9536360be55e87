/*
 * Puts hand-made SDL events into SDL's own queue, runs an engine frame and checks what the game
 * then sees: mouse, touches, keys, focus, quit, screen size or a dropped file. Small builders fill
 * in an event, Deliver pushes a batch and returns the engine's input state, and the tests read
 * that state. The state belongs to the scene and changes with every delivery, so a test that sends
 * several batches keeps one reference and checks it after each.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/rendering/screen.h"
#include "test_render_scene.h"

namespace engine {
namespace {

// The scenes here are 200 x 100 pixels.
SDL_Event MouseButton(uint32_t type, uint8_t button, int x, int y, uint32_t which = 0) {
  // Zeroing matters in all these builders: a field not set below reads as 0, not as leftover
  // memory. Coordinates are SDL's, with y counted from the top.
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

SDL_Event MouseMotion(int x, int y, uint32_t which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}

SDL_Event Wheel(float steps, uint32_t direction) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  // Only the fractional step count is filled in; the whole-number wheel.y stays 0, so the wheel
  // cases depend on preciseY being read.
  e.wheel.preciseY = steps;
  e.wheel.direction = direction;
  e.wheel.mouseX = 20;
  e.wheel.mouseY = 30;
  return e;
}

SDL_Event Finger(uint32_t type, SDL_TouchID device, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  // SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not as pixels
  // like the mouse.
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event KeyDown(SDL_Keycode key, bool repeat = false, uint16_t mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  // The scancode stays 0, so keys are matched here by their symbol alone.
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

// Only `key` of the game's keys is down (Escape brings the back key along).
void OnlyKeys(const InputState& in, std::vector<Key> keys) {
  // Walks the keys by number, so Key::Help has to stay the last value of the enum; a key added
  // after it would go unchecked. An empty list asserts that no key is down.
  for (int k = 0; k <= static_cast<int>(Key::Help); ++k) {
    const Key key = static_cast<Key>(k);
    const bool wanted = std::find(keys.begin(), keys.end(), key) != keys.end();
    EXPECT_EQ(in.keyDown(key), wanted) << "key " << k;
  }
}

SDL_Event WindowEvent(uint8_t kind, int data1 = 0, int data2 = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = kind;
  // For a size change these carry the new width and height; the focus events leave them 0.
  e.window.data1 = data1;
  e.window.data2 = data2;
  return e;
}

SDL_Event Quit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  return e;
}

// Pushes the events into SDL's queue and runs the frame that reads them.
const InputState& Deliver(RenderScene& scene, std::initializer_list<SDL_Event> events) {
  // SDL_PushEvent copies the event and returns 1 once it is queued, 0 if a filter dropped it and a
  // negative number on error. It takes a non-const pointer, while the list's elements are const,
  // hence the copy in the loop.
  for (SDL_Event e : events) EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  scene.engine().RunFrame();
  return scene.engine().input();
}

TEST(RenderWindow, DesktopEventsBecomeTheGamesInput) {
  // One event, and the check to run on the input after the single frame that reads it.
  struct Case {
    const char* name;
    SDL_Event event;
    std::function<void(const InputState&)> check;
  };
  const Case cases[] = {
      {"left press, y from the bottom at the pixel centre", MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20),
       [](const InputState& in) {
         // Row 20 from the top of a 100 pixel screen is 100 - 20 - 0.5 = 79.5 from the bottom.
         EXPECT_TRUE(in.mouseButtonDown(0));
         EXPECT_EQ(in.mousePosition(), (Vec2{10.5f, 79.5f}));
       }},
      {"right press is button 1", MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 0),
       [](const InputState& in) {
         EXPECT_TRUE(in.mouseButtonDown(1));
         EXPECT_FALSE(in.mouseButtonDown(0));
       }},
      {"middle press is button 2", MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 0, 0),
       [](const InputState& in) { EXPECT_TRUE(in.mouseButtonDown(2)); }},
      {"motion to the bottom-right pixel", MouseMotion(199, 99),
       [](const InputState& in) {
         EXPECT_EQ(in.mousePosition(), (Vec2{199.5f, 0.5f}));
       }},
      {"wheel away from the player", Wheel(2, SDL_MOUSEWHEEL_NORMAL),
       [](const InputState& in) { EXPECT_FLOAT_EQ(in.wheel(), 2); }},
      {"flipped wheel", Wheel(2, SDL_MOUSEWHEEL_FLIPPED),
       [](const InputState& in) { EXPECT_FLOAT_EQ(in.wheel(), -2); }},
      {"finger in pixels from the bottom", Finger(SDL_FINGERDOWN, 7, 123456789, 0.25f, 0.25f),
       [](const InputState& in) {
         ASSERT_EQ(in.touchCount(), 1);
         // SDL's own finger id, 123456789, is replaced by a small number.
         EXPECT_EQ(in.touch(0).fingerId, 0);
         // A quarter across is 0.25 * 200 = 50, and a quarter down is 0.75 * 100 = 75 from the
         // bottom. Unlike the mouse, no half pixel is added.
         EXPECT_EQ(in.touch(0).position, (Vec2{50, 75}));
         EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
       }},
      {"mouse made up from a touch", MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID),
       [](const InputState& in) {
         // SDL can send a mouse event alongside a real touch, marked by this id. Taking both would
         // count one finger twice.
         EXPECT_FALSE(in.mouseButtonDown(0));
         EXPECT_FALSE(in.mousePresent());
       }},
      {"touch made up from the mouse", Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f),
       [](const InputState& in) { EXPECT_EQ(in.touchCount(), 0); }},
      {"escape is back", KeyDown(SDLK_ESCAPE), [](const InputState& in) { EXPECT_TRUE(in.keyDown(Key::Back)); }},
      {"a phone's back key", KeyDown(SDLK_AC_BACK), [](const InputState& in) { EXPECT_TRUE(in.keyDown(Key::Back)); }},
      {"a held key's repeat", KeyDown(SDLK_ESCAPE, true),
       [](const InputState& in) { EXPECT_FALSE(in.keyDown(Key::Back)); }},
      {"another key", KeyDown(SDLK_a), [](const InputState& in) { EXPECT_FALSE(in.keyDown(Key::Back)); }},
      {"escape is also the desktop's escape", KeyDown(SDLK_ESCAPE),
       [](const InputState& in) {
         // One press sets two game keys, so both have to be listed.
         OnlyKeys(in, {Key::Escape, Key::Back});
       }},
      {"backspace is escape", KeyDown(SDLK_BACKSPACE),
       [](const InputState& in) {
         OnlyKeys(in, {Key::Escape, Key::Back});
       }},
      {"plus zooms in", KeyDown(SDLK_PLUS), [](const InputState& in) { OnlyKeys(in, {Key::ZoomIn}); }},
      {"the plus key unshifted", KeyDown(SDLK_EQUALS), [](const InputState& in) { OnlyKeys(in, {Key::ZoomIn}); }},
      {"keypad minus zooms out", KeyDown(SDLK_KP_MINUS), [](const InputState& in) { OnlyKeys(in, {Key::ZoomOut}); }},
      {"a held arrow repeats", KeyDown(SDLK_LEFT, true), [](const InputState& in) { OnlyKeys(in, {Key::Left}); }},
      {"up arrow", KeyDown(SDLK_UP), [](const InputState& in) { OnlyKeys(in, {Key::Up}); }},
      {"digit 3", KeyDown(SDLK_3), [](const InputState& in) { OnlyKeys(in, {Key::Number3}); }},
      {"keypad 9", KeyDown(SDLK_KP_9), [](const InputState& in) { OnlyKeys(in, {Key::Number9}); }},
      {"shifted 3 is a sign, not a digit", KeyDown(SDLK_3, false, KMOD_LSHIFT),
       [](const InputState& in) { OnlyKeys(in, {}); }},
      {"a held digit does not repeat", KeyDown(SDLK_3, true), [](const InputState& in) { OnlyKeys(in, {}); }},
      {"brackets", KeyDown(SDLK_RIGHTBRACKET), [](const InputState& in) { OnlyKeys(in, {Key::NextNumber}); }},
      {"F1 is help", KeyDown(SDLK_F1), [](const InputState& in) { OnlyKeys(in, {Key::Help}); }},
      {"? is help", KeyDown(SDLK_SLASH, false, KMOD_LSHIFT), [](const InputState& in) { OnlyKeys(in, {Key::Help}); }},
      {"ctrl+q closes like the window", KeyDown(SDLK_q, false, KMOD_LCTRL),
       [](const InputState& in) {
         EXPECT_TRUE(in.quitRequested());
         OnlyKeys(in, {});
       }},
      {"other ctrl keys are the desktop's", KeyDown(SDLK_b, false, KMOD_RCTRL),
       [](const InputState& in) { OnlyKeys(in, {}); }},
      {"q alone is nothing", KeyDown(SDLK_q),
       [](const InputState& in) {
         EXPECT_FALSE(in.quitRequested());
         OnlyKeys(in, {});
       }},
      {"focus lost", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
       [](const InputState& in) { EXPECT_EQ(in.focusChanges(), std::vector<bool>{false}); }},
      {"focus gained", WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
       [](const InputState& in) { EXPECT_EQ(in.focusChanges(), std::vector<bool>{true}); }},
      {"close", Quit(), [](const InputState& in) { EXPECT_TRUE(in.quitRequested()); }},
  };
  for (const Case& c : cases) {
    // Names the case in any failure below, including those raised inside OnlyKeys.
    SCOPED_TRACE(c.name);
    // A new scene for each case, so that a key or button held down by one does not carry over into
    // the next.
    RenderScene scene;
    c.check(Deliver(scene, {c.event}));
  }
}

TEST(RenderWindow, FingersAreNumberedFromZeroAndNumbersAreReused) {
  RenderScene scene;
  const InputState& input =
      Deliver(scene, {Finger(SDL_FINGERDOWN, 3, 9001, 0.1f, 0.1f), Finger(SDL_FINGERDOWN, 3, 9002, 0.9f, 0.9f)});
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touch(0).fingerId, 0);
  EXPECT_EQ(input.touch(1).fingerId, 1);

  // Both events land in the same frame. The lifted finger is still listed for that frame, with
  // phase Ended, so the count stays 2.
  Deliver(scene, {Finger(SDL_FINGERMOTION, 3, 9002, 0.8f, 0.9f), Finger(SDL_FINGERUP, 3, 9001, 0.1f, 0.1f)});
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.touch(1).phase, TouchPhase::Moved);
  // From 0.9 to 0.8 of 200 pixels is 20 to the left.
  EXPECT_EQ(input.touch(1).deltaPosition, (Vec2{-20, 0}));

  Deliver(scene, {Finger(SDL_FINGERDOWN, 3, 9003, 0.5f, 0.5f)});
  ASSERT_EQ(input.touchCount(), 2);
  // Finger 9001 gave number 0 back and 9003 takes it, while 9002 still holds 1. The new finger
  // comes second in the list, so a touch's index is not its fingerId.
  EXPECT_EQ(input.touch(1).fingerId, 0);
  EXPECT_EQ(input.touch(1).phase, TouchPhase::Began);
}

TEST(RenderWindow, OnAPhoneTheMouseIsOneFinger) {
  RenderScene scene(200, 100, /*mobile=*/true);
  const InputState& input = Deliver(scene, {MouseMotion(50, 50)});
  EXPECT_EQ(input.touchCount(), 0);  // a finger cannot hover

  Deliver(scene, {MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20)});
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).fingerId, 0);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.touch(0).position, (Vec2{10.5f, 79.5f}));
  EXPECT_TRUE(input.mouseButtonDown(0));  // the first finger also drives the mouse

  // The right button adds no second finger and does not show as a mouse button either.
  Deliver(scene, {MouseMotion(30, 20), MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 20)});
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
  // From x 10 to 30 on the same row.
  EXPECT_EQ(input.touch(0).deltaPosition, (Vec2{20, 0}));
  EXPECT_FALSE(input.mouseButtonDown(1));

  Deliver(scene, {MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 20)});
  ASSERT_EQ(input.touchCount(), 1);
  // As with real fingers, the lifted touch is reported for one more frame.
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(input.mouseButtonUp(0));
}

TEST(RenderWindow, AResizeChangesTheScreenAndTheDrawnFrame) {
  RenderScene scene;
  scene.AddCamera(Color::White());
  scene.AddQuad({-1, -1, 2, 2}, Color::Hex(0xFF0000));
  // The new size reaches the game only through the event's data; the test never resizes the window
  // itself.
  Deliver(scene, {WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 150)});
  EXPECT_EQ(Screen::width(), 300);
  EXPECT_EQ(Screen::height(), 150);

  const Texture frame = scene.Frame();
  ASSERT_EQ(frame.width(), 300);
  ASSERT_EQ(frame.height(), 150);
  // Still 10 units high, now 15 pixels a unit, centred on (150, 75).
  EXPECT_EQ(frame.GetPixel32(150 + 13, 75 + 13), kRed32);
  // The quad reaches 1 unit, now 15 pixels, from the centre: 13 is inside it and 16 is already
  // background.
  EXPECT_EQ(frame.GetPixel32(150 + 16, 75), kWhite32);
}

TEST(RenderWindow, ADroppedFileIsHandedOn) {
  RenderScene scene;
  std::vector<std::string> dropped;
  // Called while Deliver runs its frame, so `dropped` is filled by the time it returns.
  scene.window().onFileDropped = [&](const std::string& path) { dropped.push_back(path); };
  SDL_Event drop{};
  drop.type = SDL_DROPFILE;
  // In SDL2 whoever receives a drop event frees the name with SDL_free, so it must come from SDL's
  // allocator; a string literal here could not be freed. The queue copies the pointer, not the
  // text.
  drop.drop.file = SDL_strdup("/home/player/Pictures/cat.png");
  Deliver(scene, {drop});
  EXPECT_EQ(dropped, std::vector<std::string>{"/home/player/Pictures/cat.png"});
}

}  // namespace
}  // namespace engine
