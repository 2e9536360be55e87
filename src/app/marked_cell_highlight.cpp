/*
 * Keeps a child mesh of quads in step with the board's wrongly painted cells. Each late update
 * compares the error mesh, its version, the selected number and the zoom with those of the last
 * rebuild. Only a difference, or a lost layer object, leads to a refill.
 */
#include "app/marked_cell_highlight.h"

#include <algorithm>
#include <vector>

#include "board/side.h"
#include "board/tab.h"
#include "board/tile_quads.h"
#include "platform/rendering/mesh.h"
#include "platform/rendering/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "services/state_of_game.h"

namespace {
constexpr float kHighlightFromZoom = 0.3f;  // as the board's own highlight shades
}  // namespace

void MarkedCellHighlight::LateUpdate() {
  if (!side) return;
  const engine::Mesh* marks = side->failMesh.get();
  // The version catches a mesh that was refilled in place, where the pointer stays the same.
  if (marks == failMesh_ && (!marks || marks->version() == failVersion_) && StateOfGame::selectId == selected_ &&
      side->zoom == zoom_ && !layerLife_.expired())
    return;
  failMesh_ = marks;
  failVersion_ = marks ? marks->version() : 0;
  selected_ = StateOfGame::selectId;
  zoom_ = side->zoom;
  Rebuild();
}

void MarkedCellHighlight::Rebuild() {
  // The layer is a child of the side's object and can be destroyed apart from this component; the
  // token tells when layer_ no longer points at a live object.
  if (layerLife_.expired()) {
    layer_ = engine::GameObject::Create("Marked Highlight Tiles", side->gameObject());
    layerLife_ = layer_->LifeToken();
    auto* renderer = layer_->AddComponent<engine::MeshRenderer>();
    mesh_ = std::make_shared<engine::Mesh>();
    mesh_->SetQuads();
    renderer->mesh = mesh_;
    renderer->sortingOrder = kOrder;
  }
  layer_->GetComponent<engine::MeshRenderer>()->texture = side->myMat;
  std::vector<Tab*> cells;
  if (!side->isGameDone) {
    for (Tab* tab : side->failTabs) {
      if (tab && tab->failedIs && !tab->drawedIs && tab->nmb == StateOfGame::selectId) cells.push_back(tab);
    }
  }
  shown_ = static_cast<int>(cells.size());
  // See-through, so the cell's number under the tint still reads.
  const engine::Color32 shade = engine::Color32::From(
      engine::Color::Lerp(Tab::tab_hl1, Tab::tab_hl2,
                          std::clamp((side->zoom - kHighlightFromZoom) / (1 - kHighlightFromZoom), 0.f, 1.f))
          .WithAlpha(kShadeAlpha));
  TileQuads::Fill(*mesh_, cells, kInset, [&shade](const Tab&) { return shade; });
}
