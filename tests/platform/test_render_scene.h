#pragma once
#include <memory>
#include <ostream>

#include "platform/images/texture.h"
#include "platform/loop/engine.h"
#include "platform/rendering/camera.h"
#include "platform/rendering/mesh.h"
#include "platform/rendering/mesh_renderer.h"
#include "platform/rendering/sdl_renderer.h"
#include "platform/rendering/window.h"
#include "platform/scene/game_object.h"

namespace engine {

// A headless engine drawing into a small offscreen surface. The default
// camera sits at the origin and shows 10 world units over the 100 pixel
// height, so one world unit is 10 pixels and world (0, 0) is pixel (100, 50).
class RenderScene {
 public:
  explicit RenderScene(int width = 200, int height = 100, bool mobile = false)
      : engine_(EngineOptions{.headless = true, .virtualClock = true, .mobile = mobile}) {
    auto window = std::make_unique<Window>(WindowOptions{.width = width, .height = height, .headless = true});
    window_ = window.get();
    auto renderer = std::make_unique<SdlRenderer>(*window);
    renderer_ = renderer.get();
    engine_.SetEventSource(std::move(window));
    engine_.SetRenderer(std::move(renderer));
  }

  Engine& engine() { return engine_; }
  Window& window() { return *window_; }
  SdlRenderer& renderer() { return *renderer_; }

  Camera* AddCamera(Color background = Color::White(), float orthographicSize = 5, Vec2 position = {}) {
    GameObject* object = GameObject::Create("Camera");
    object->transform().localPosition = Vec3(position, -10);
    Camera* camera = object->AddComponent<Camera>();
    camera->orthographicSize = orthographicSize;
    camera->backgroundColor = background;
    return camera;
  }

  // A mesh renderer showing one flat quad over `area` of its object's local space.
  MeshRenderer* AddQuad(Rect area, Color color, int sortingOrder = 0, GameObject* parent = nullptr) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{area.x, area.y}, {area.xMax(), area.y}, {area.xMax(), area.yMax()}, {area.x, area.yMax()}});
    mesh->SetColors({color, color, color, color});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    MeshRenderer* renderer = GameObject::Create("Quad", parent)->AddComponent<MeshRenderer>();
    renderer->mesh = mesh;
    renderer->sortingOrder = sortingOrder;
    return renderer;
  }

  // Runs one frame that draws, and reads it back.
  Texture Frame() {
    engine_.RequestRender();
    engine_.RunFrame();
    return renderer_->ReadPixels();
  }

 private:
  Engine engine_;
  Window* window_ = nullptr;
  SdlRenderer* renderer_ = nullptr;
};

inline void PrintTo(const Color32& c, std::ostream* out) {
  *out << "rgba(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ")";
}

inline constexpr Color32 kRed32{255, 0, 0, 255};
inline constexpr Color32 kGreen32{0, 255, 0, 255};
inline constexpr Color32 kBlue32{0, 0, 255, 255};
inline constexpr Color32 kWhite32{255, 255, 255, 255};
inline constexpr Color32 kBlack32{0, 0, 0, 255};

}  // namespace engine
