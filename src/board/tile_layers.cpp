#include "board/tile_layers.h"

#include <algorithm>

#include "board/cell_grid.h"
#include "board/error_mark_look.h"
#include "board/side.h"
#include "board/tab.h"
#include "board/tile_quads.h"
#include "board/unpainted_look.h"
#include "platform/rendering/grid_lines_renderer.h"
#include "platform/rendering/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "services/play_options.h"

using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Mesh;

namespace {

// The unpainted cells' cover, their highlight and the lines between them,
// then the painted cells over all three, so a painted cell hides its lines.
constexpr int kCoverOrder = -3;
constexpr int kHighlightOrder = -2;
constexpr int kLinesOrder = -1;
constexpr int kMainOrder = 0;
constexpr int kErrorOrder = 4;  // over the labels
constexpr float kHighlightFromZoom = 0.3f;
constexpr Color32 kTransparent32{0, 0, 0, 0};

}  // namespace

void TileLayers::Build(Scanned quads, const CellGrid& grid) {
  Side& b = board_;
  b.mainObj = LayerObject("Main Tiles", std::move(quads.main), kMainOrder);
  b.bestMesh = b.mainObj->GetComponent<engine::MeshRenderer>()->mesh;
  b.coveredObj = LayerObject("Cover Tiles", std::move(quads.cover), kCoverOrder);
  b.coveredMyMesh = b.coveredObj->GetComponent<engine::MeshRenderer>()->mesh;
  b.highlightItem = LayerObject("Highlight Tiles", {}, kHighlightOrder);
  b.hLtheMesh = b.highlightItem->GetComponent<engine::MeshRenderer>()->mesh;
  b.failObject = LayerObject("Error Tiles", {}, kErrorOrder);
  b.failMesh = b.failObject->GetComponent<engine::MeshRenderer>()->mesh;
  b.failObject->GetComponent<engine::MeshRenderer>()->texture = ErrorMarkLook::Frame();
  b.linesObj = GameObject::Create("Cell Lines", b.gameObject());
  auto* lines = b.linesObj->AddComponent<engine::GridLinesRenderer>();
  lines->sortingOrder = kLinesOrder;
  lines->color = b.behindCol;
  lines->cellSide = Tab::scale;
  lines->SetCells(b.scaleSize, b.scaleSize, [&grid](int x, int y) { return grid.Has(x, y); });
  coverFade_ = 0;  // the scan made the unpainted look, as zoomed out fully
  highlightSlot_.assign(b.tabs.size(), -1);
  texels_.Build(b.scaleSize, b.tabs, b.mainObj, b.coveredObj, b.highlightItem, b.failObject);
}

GameObject* TileLayers::LayerObject(const char* name, Layer layer, int order) {
  GameObject* object = MakeMeshObject();
  object->SetName(name);
  auto* renderer = object->GetComponent<engine::MeshRenderer>();
  renderer->sortingOrder = order;
  if (layer.cells) renderer->mesh->SetCellQuads(std::move(layer.cells), Tab::scale, layer.scale, layer.bounds);
  renderer->mesh->SetQuadColors(std::move(layer.colours));
  return object;
}

GameObject* TileLayers::MakeMeshObject() {
  GameObject* layer = GameObject::Create("Tiles", board_.gameObject());
  auto* renderer = layer->AddComponent<engine::MeshRenderer>();
  renderer->mesh = std::make_shared<Mesh>();
  renderer->mesh->SetQuads();
  renderer->texture = board_.myMat;
  renderer->sortingOrder = kMainOrder;
  return layer;
}

void TileLayers::Destroy() {
  Side& b = board_;
  for (GameObject** layer : {&b.mainObj, &b.coveredObj, &b.highlightItem, &b.failObject, &b.linesObj}) {
    if (!*layer) continue;
    (*layer)->SetActive(false);  // gone from this frame's picture already
    GameObject::Destroy(*layer);
    *layer = nullptr;
  }
  texels_.Forget();
  coverFade_.reset();
  b.bestMesh.reset();
  b.coveredMyMesh.reset();
  b.hLtheMesh.reset();
  b.failMesh.reset();
  highlightQuads_.clear();
  highlightSlot_.clear();
}

void TileLayers::Paint(Mesh& mesh, int index, Color color) {
  mesh.SetQuadColor(index, Color32::From(color));
  if (static_cast<size_t>(index) < board_.tabs.size()) texels_.CellChanged(mesh, *board_.tabs[index]);
}

void TileLayers::Highlight(int nm) {
  std::vector<Tab*>& highlighted = board_.beHighlightsTab;
  highlightSlot_.resize(board_.tabs.size(), -1);
  for (const Tab* tab : highlighted) {
    if (static_cast<size_t>(tab->indx) < highlightSlot_.size()) highlightSlot_[tab->indx] = -1;
  }
  highlighted.clear();
  for (Tab* tab : board_.tabs) {
    if (tab->nmb != nm || tab->drawedIs) continue;
    highlightSlot_[tab->indx] = static_cast<int32_t>(highlighted.size());
    highlighted.push_back(tab);
  }
  RebuildHighlight();
}

// Touches only the painted cell, however many are highlighted: the last
// highlighted cell takes its place in the list, and its quad is hidden
// where it is. The layer drops hidden quads the next time it is rebuilt.
void TileLayers::Unhighlight(const Tab& tab) {
  if (static_cast<size_t>(tab.indx) >= highlightSlot_.size()) return;
  const int32_t slot = highlightSlot_[tab.indx];
  if (slot < 0) return;
  if (Mesh* mesh = board_.hLtheMesh.get()) {
    const std::span<Color32> colors = mesh->mutableQuadColors();
    const size_t quad = static_cast<size_t>(highlightQuads_[slot]);
    if (quad < colors.size()) {
      colors[quad] = kTransparent32;
      mesh->MarkColorsChanged();
      texels_.CellHidden(*mesh, tab);
    }
  }
  std::vector<Tab*>& highlighted = board_.beHighlightsTab;
  Tab* last = highlighted.back();
  highlighted[slot] = last;
  highlightQuads_[slot] = highlightQuads_.back();
  highlightSlot_[last->indx] = slot;
  highlighted.pop_back();
  highlightQuads_.pop_back();
  highlightSlot_[tab.indx] = -1;
}

void TileLayers::RebuildHighlight() {
  const std::vector<Tab*>& highlighted = board_.beHighlightsTab;
  // Quad q is the highlighted cell at q, until a painted cell's quad is hidden.
  highlightQuads_.resize(highlighted.size());
  for (size_t q = 0; q < highlightQuads_.size(); ++q) highlightQuads_[q] = static_cast<int32_t>(q);
  Mesh* mesh = board_.hLtheMesh.get();
  if (!mesh) return;
  const bool contrast = PlayOptions::HighContrast();
  Color32 shade = Color32::From(
      Color::Lerp(contrast ? Tab::kContrastHl1 : Tab::tab_hl1, contrast ? Tab::kContrastHl2 : Tab::tab_hl2,
                  std::clamp((board_.zoom - kHighlightFromZoom) / (1 - kHighlightFromZoom), 0.f, 1.f)));
  // The highlighted cells are all of one number: painting one of them always shows.
  if (!highlighted.empty()) shade = UnpaintedLook::ApartFrom(shade, highlighted.front()->colour32());
  TileQuads::Fill(*mesh, highlighted, kCoverK, [&shade](const Tab&) { return shade; });
  texels_.ListChanged(*mesh, highlighted);
}

void TileLayers::RebuildErrors() {
  Mesh* mesh = board_.failMesh.get();
  if (!mesh) return;
  const std::vector<Tab*>& marked = board_.failTabs;
  // Against the cell as it looks at this zoom: the unpainted cells pale as the view closes in.
  const float fade = std::clamp(board_.zoom, 0.f, 1.f);
  TileQuads::Fill(*mesh, marked, 1, [fade](const Tab& tab) {
    return ErrorMarkLook::MarkColour(tab.colorFail, UnpaintedLook::Of(tab, fade).ToColor());
  });
  mesh->SetUvs(ErrorMarkLook::QuadUvs(marked.size()));
  texels_.ListChanged(*mesh, marked);
}

void TileLayers::FadeCover() {
  Mesh* mesh = board_.coveredMyMesh.get();
  if (!mesh) return;
  const float t = std::clamp(board_.zoom, 0.f, 1.f);
  // The unpainted cells' cover already shows this zoom's fade (the scan
  // made it for zoom 0, the first frame's): rewriting it would change nothing.
  if (coverFade_ == t) return;
  coverFade_ = t;
  const std::span<Color32> colors = mesh->mutableQuadColors();
  for (const Tab* tab : board_.noDrawedTabs) {
    if (static_cast<size_t>(tab->indx) < colors.size()) colors[tab->indx] = UnpaintedLook::Of(*tab, t);
  }
  mesh->MarkColorsChanged();
  texels_.CellsChanged(*mesh, board_.noDrawedTabs);
  if (!board_.failTabs.empty()) RebuildErrors();  // the marks keep standing out on the paler cells
}
