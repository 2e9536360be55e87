#pragma once
// A headless engine with an event system and a portrait window, plus pointer
// input and a draw recorder, for the UI tests.
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/input.h"
#include "platform/loop/engine.h"
#include "platform/rendering/draw_context.h"
#include "platform/rendering/screen.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_builder.h"

namespace ui_test {

using namespace engine;

// Keeps what a canvas drew: one entry per DrawTriangles call.
class DrawRecorder : public DrawContext {
 public:
  struct Call {
    const Texture* texture;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    Rect clip;
    Rect Bounds() const {
      float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
      for (const auto& v : vertices) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
      }
      return {x0, y0, x1 - x0, y1 - y0};
    }
  };
  std::vector<Call> calls;
  std::vector<Rect> clips;

  void DrawTriangles(const Texture* texture, std::span<const DrawVertex> vertices,
                     std::span<const int> indices) override {
    calls.push_back({texture,
                     {vertices.begin(), vertices.end()},
                     {indices.begin(), indices.end()},
                     clips.empty() ? Rect{} : clips.back()});
  }
  void PushClip(const Rect& r) override { clips.push_back(r); }
  void PopClip() override { clips.pop_back(); }

  void DrawAll() {
    calls.clear();
    for (OverlayPass* pass : OverlayPass::Sorted()) pass->DrawOverlay(*this);
  }
};

class UiTest : public ::testing::Test {
 protected:
  explicit UiTest(bool mobile = false) : eng_(EngineOptions{.headless = true, .virtualClock = true, .mobile = mobile}) {
    Screen::SetSize(540, 960);  // canvas scale 0.5: one canvas unit is half a pixel
    EventSystem::Install();
    canvas_ = UiBuilder::CreateCanvas("Canvas");
  }
  ~UiTest() override { Screen::SetSize(540, 960); }

  GameObject* root() const { return canvas_->gameObject(); }

  void Queue(RawInputEvent::Type type, Vec2 position, int id = 0) {
    RawInputEvent e;
    e.type = type;
    e.position = position;
    e.id = id;
    eng_.input().Queue(e);
  }
  void Frame(int count = 1) { eng_.RunFrames(count); }

  void MouseDown(Vec2 p) {
    Queue(RawInputEvent::Type::MouseDown, p);
    Frame();
  }
  void MouseMove(Vec2 p) {
    Queue(RawInputEvent::Type::MouseMove, p);
    Frame();
  }
  void MouseUp(Vec2 p) {
    Queue(RawInputEvent::Type::MouseUp, p);
    Frame();
  }
  void Click(Vec2 p) {
    MouseDown(p);
    MouseUp(p);
  }
  // A press at `from`, moves in `steps` frames to `to`, held there one frame, released.
  void MouseDrag(Vec2 from, Vec2 to, int steps) {
    MouseDown(from);
    for (int i = 1; i <= steps; ++i) MouseMove(from + (to - from) * (static_cast<float>(i) / steps));
    MouseUp(to);
  }
  void Wheel(Vec2 p, float steps) {
    Queue(RawInputEvent::Type::MouseMove, p);
    RawInputEvent e;
    e.type = RawInputEvent::Type::Wheel;
    e.amount = steps;
    eng_.input().Queue(e);
    Frame();
  }

  // The window pixel at the centre of an object's rect.
  static Vec2 CentreOf(const GameObject* object) {
    return object->GetComponent<RectTransform>()->screenRect().center();
  }

  Engine eng_;
  Canvas* canvas_ = nullptr;
};

}  // namespace ui_test
