#include "app/loading_mark.h"

#include <cmath>
#include <memory>
#include <vector>

#include "platform/rendering/mesh.h"
#include "platform/scene/game_object.h"
#include "platform/ui/mesh_graphic.h"
#include "platform/ui/rect_transform.h"
#include "services/example_class.h"
#include "services/sub_rotation.h"
#include "services/theme.h"

namespace theme = tessera::theme;

namespace {

constexpr int kSegments = 40;
constexpr float kOpenTurn = 0.72f;  // how much of the circle the ring covers
constexpr float kOuter = 0.5f, kInner = 0.36f;

// A ring arc as a strip of triangles, from its head at the top clockwise to
// its tail. It turns counter-clockwise, head first; the tail narrows, so the
// mark reads as turning even in a still (ExampleClass paints every vertex
// one colour, so the taper is in the width, not the colour).
std::shared_ptr<engine::Mesh> RingArc() {
  std::vector<engine::Vec2> vertices;
  std::vector<int> triangles;
  for (int i = 0; i <= kSegments; ++i) {
    const float along = static_cast<float>(i) / kSegments;
    const float angle = along * kOpenTurn * 2 * 3.14159265f;
    const float inner = kOuter - (kOuter - kInner) * std::min(1.0f, 1.25f - along);
    vertices.push_back({kOuter * std::sin(angle), kOuter * std::cos(angle)});
    vertices.push_back({inner * std::sin(angle), inner * std::cos(angle)});
    if (i == 0) continue;
    const int a = 2 * (i - 1), b = a + 1, c = a + 2, d = a + 3;
    triangles.insert(triangles.end(), {a, b, c, b, d, c});
  }
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  return mesh;
}

}  // namespace

engine::GameObject* LoadingMark::Build(engine::GameObject* parent, const std::string& name,
                                       const engine::UiLayout& layout) {
  engine::RectTransform* rect = engine::UiBuilder::Child(parent, name, layout);
  engine::GameObject* mark = rect->gameObject();
  auto* graphic = mark->AddComponent<engine::MeshGraphic>();
  graphic->raycastTarget = false;
  graphic->SetMesh(RingArc());
  mark->AddComponent<ExampleClass>()->myColor = theme::kPrimary;
  mark->AddComponent<SubRotation>();
  return mark;
}
