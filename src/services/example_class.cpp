/*
 * Overwrites a mesh's vertex colours once at start. The mesh of a canvas graphic comes first; the
 * mesh renderer's is used only when that gives none, and without either nothing happens.
 */
#include "services/example_class.h"

#include <vector>

#include "platform/rendering/mesh.h"
#include "platform/rendering/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/ui/mesh_graphic.h"

void ExampleClass::Start() {
  engine::Mesh* mesh = nullptr;
  if (auto* graphic = gameObject()->GetComponent<engine::MeshGraphic>()) mesh = graphic->mesh();
  if (!mesh) {
    if (auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>()) mesh = renderer->mesh.get();
  }
  if (!mesh) return;
  mesh->SetColors(std::vector<engine::Color>(mesh->vertices().size(), myColor));
}
