/*
 * Copies a shared mesh into a canvas mesh, scaled to the rect and rotated about its centre.
 * MeshStale compares the source's version and the object's rotation with those BuildMesh last
 * recorded, because neither change passes through a setter here.
 */
#include "platform/ui/mesh_graphic.h"

#include <cmath>

#include "platform/rendering/mesh.h"
#include "platform/scene/game_object.h"

namespace engine {

void MeshGraphic::SetMesh(std::shared_ptr<engine::Mesh> mesh) {
  source_ = std::move(mesh);
  SetDirty();
}

float MeshGraphic::Rotation() const { return gameObject() ? gameObject()->transform().localRotation : 0; }

bool MeshGraphic::MeshStale() const {
  return source_ && (source_->version() != builtVersion_ || Rotation() != builtRotation_);
}

void MeshGraphic::BuildMesh(UiMesh& out, const Rect& rect, float) {
  if (!source_) return;
  // Recorded on each build, otherwise MeshStale would keep reporting a change.
  builtVersion_ = source_->version();
  builtRotation_ = Rotation();
  const float radians = builtRotation_ * 3.14159265f / 180;
  const float c = std::cos(radians), s = std::sin(radians);
  const Vec2 centre = rect.center();
  const Color tint = vertexColor();
  const int first = static_cast<int>(out.vertices.size());
  for (size_t i = 0; i < source_->vertices().size(); ++i) {
    // Scaling comes before rotation, so the shape turns rigidly instead of shearing in a rect that
    // is not square.
    const Vec2 v{source_->vertices()[i].x * rect.width, source_->vertices()[i].y * rect.height};
    out.AddVertex({centre.x + v.x * c - v.y * s, centre.y + v.x * s + v.y * c}, source_->uvAt(static_cast<int>(i)),
                  source_->colorAt(static_cast<int>(i)) * tint);
  }
  for (int t = 0; t < source_->triangleCount(); ++t) {
    const auto corners = source_->triangle(t);
    out.AddTriangle(first + corners[0], first + corners[1], first + corners[2]);
  }
}

}  // namespace engine
