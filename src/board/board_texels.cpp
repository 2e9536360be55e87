#include "board/board_texels.h"

#include <cstring>
#include <limits>

#include "board/tab.h"
#include "platform/images/texture.h"
#include "platform/rendering/mesh.h"
#include "platform/rendering/mesh_renderer.h"
#include "platform/rendering/texel_grid_renderer.h"
#include "platform/scene/game_object.h"

using engine::Color32;

namespace {

constexpr Color32 kNone{0, 0, 0, 0};

// The colour a quad mesh draws quad q in, or none when it has no such quad.
Color32 QuadColour(const engine::Mesh& mesh, size_t q) {
  // Colours come either one per quad or one per vertex, four to a quad: quad 5 then reads vertex
  // 20. An index past the end gives no colour.
  if (!mesh.quadColors().empty()) return q < mesh.quadColors().size() ? mesh.quadColors()[q] : kNone;
  return 4 * q < mesh.colors().size() ? mesh.colors()[4 * q] : kNone;
}

}  // namespace

void BoardTexels::Build(int side, const std::vector<Tab*>& cells, engine::GameObject* main, engine::GameObject* cover,
                        engine::GameObject* highlight, engine::GameObject* error) {
  Forget();
  side_ = side;
  engine::GameObject* objects[4] = {main, cover, highlight, error};
  for (size_t l = 0; l < layers_.size(); ++l) {
    if (!objects[l]) continue;
    Attach(layers_[l], objects[l]);
  }
  Layer& errorLayer = layers_[3];
  errorLayer.framed = true;
  if (errorLayer.drawing) errorLayer.drawing->drawnBelowPixelsPerUnit = kFramedFromPixels / Tab::scale;
  Layer& mainLayer = layers_[0];
  Layer& coverLayer = layers_[1];
  // Both per-cell layers in one walk of their quads (quad i is cell i).
  const engine::Mesh* mainMesh = mainLayer.mesh;
  const engine::Mesh* coverMesh = coverLayer.mesh;
  if (mainMesh && coverMesh && mainMesh->cells() && mainMesh->cells()->size() == cells.size() &&
      mainMesh->quadColors().size() == cells.size() && coverMesh->quadColors().size() == cells.size()) {
    uint8_t* mainTexels = mainLayer.texture->data();
    uint8_t* coverTexels = coverLayer.texture->data();
    const engine::Mesh::Cell* quad = mainMesh->cells()->data();
    const Color32* mainColour = mainMesh->quadColors().data();
    const Color32* coverColour = coverMesh->quadColors().data();
    // A new texture is transparent and takes no memory until written, so
    // only the texels that show are written: none of Main on a picture
    // opened unpainted.
    for (size_t i = 0; i < cells.size(); ++i) {
      const size_t at = (static_cast<size_t>(side_ - 1 - quad[i].y) * side_ + quad[i].x) * 4;  // rows stored top first
      if (!(mainColour[i] == kNone)) std::memcpy(mainTexels + at, &mainColour[i], 4);
      if (!(coverColour[i] == kNone)) std::memcpy(coverTexels + at, &coverColour[i], 4);
    }
    Changed(mainLayer);
    Changed(coverLayer);
  } else {
    for (Layer* layer : {&mainLayer, &coverLayer}) {
      if (layer->mesh) CellsChanged(*layer->mesh, cells);
    }
  }
  for (Layer* layer : {&layers_[2], &layers_[3]}) layer->empty = true;  // nothing listed yet
  ShowTextures(true);
}

void BoardTexels::ShowTextures(bool textures) {
  textures_ = textures;
  for (Layer& layer : layers_) ShowLayer(layer);
}

void BoardTexels::ShowLayer(Layer& layer) {
  if (!layer.drawing) return;
  layer.drawing->SetEnabled((textures_ || layer.framed) && !layer.empty);
  if (auto* mesh = layer.drawing->gameObject()->GetComponent<engine::MeshRenderer>())
    mesh->SetEnabled(!textures_ || layer.framed);
}

void BoardTexels::Attach(Layer& layer, engine::GameObject* object) {
  auto* mesh = object->GetComponent<engine::MeshRenderer>();
  if (!mesh || !mesh->mesh) return;
  layer.mesh = mesh->mesh.get();
  layer.texture = std::make_shared<engine::Texture>(side_, side_);
  layer.texture->filter = engine::FilterMode::Point;
  auto* coarse = object->AddComponent<engine::TexelGridRenderer>();
  coarse->texture = layer.texture;
  coarse->area = {0, 0, side_ * Tab::scale, side_ * Tab::scale};
  coarse->sortingOrder = mesh->sortingOrder;
  coarse->drawnBelowPixelsPerUnit = std::numeric_limits<float>::infinity();  // ShowTextures decides
  layer.drawing = coarse;
}

void BoardTexels::Forget() {
  // The layer objects, and their drawings with them, go with the picture.
  layers_ = {};
  side_ = 0;
}

BoardTexels::Layer* BoardTexels::LayerOf(const engine::Mesh& mesh) {
  for (Layer& layer : layers_) {
    if (layer.mesh == &mesh && layer.texture) return &layer;
  }
  return nullptr;
}

const engine::Texture* BoardTexels::TextureOf(const engine::Mesh& mesh) const {
  for (const Layer& layer : layers_) {
    if (layer.mesh == &mesh) return layer.texture.get();
  }
  return nullptr;
}

size_t BoardTexels::TexelAt(const Tab& cell) const {
  return (static_cast<size_t>(side_ - 1 - cell.y) * side_ + cell.x) * 4;  // rows stored top first
}

void BoardTexels::Write(Layer& layer, const Tab& cell) {
  const Color32 c = QuadColour(*layer.mesh, cell.indx);
  uint8_t* texel = layer.texture->data() + TexelAt(cell);
  texel[0] = c.r;
  texel[1] = c.g;
  texel[2] = c.b;
  texel[3] = c.a;
}

void BoardTexels::Changed(Layer& layer) { layer.texture->MarkChanged(); }

void BoardTexels::CellChanged(const engine::Mesh& mesh, const Tab& cell) {
  // SetPixel32 takes the cell's own y; only the direct writes into the texture's data flip the
  // rows.
  if (Layer* layer = LayerOf(mesh)) layer->texture->SetPixel32(cell.x, cell.y, QuadColour(mesh, cell.indx));
}

void BoardTexels::ListChanged(const engine::Mesh& mesh, const std::vector<Tab*>& listed) {
  Layer* layer = LayerOf(mesh);
  if (!layer) return;
  // A few cells (error marks) are sent as the region they span; more than
  // a row's worth (a highlighted number) are written in and sent whole.
  const bool many = layer->shown.size() + listed.size() > static_cast<size_t>(side_);
  const auto set = [&](const Tab& cell, Color32 colour) {
    if (!many) {
      layer->texture->SetPixel32(cell.x, cell.y, colour);
      return;
    }
    if (cell.x < 0 || cell.y < 0 || cell.x >= side_ || cell.y >= side_) return;
    std::memcpy(layer->texture->data() + TexelAt(cell), &colour, sizeof colour);
  };
  for (const Tab* cell : layer->shown) set(*cell, kNone);
  layer->shown.assign(listed.begin(), listed.end());
  for (size_t q = 0; q < listed.size(); ++q) set(*listed[q], QuadColour(mesh, q));
  if (many) Changed(*layer);
  // An empty layer (no error marks, most of the time) costs no drawing.
  layer->empty = listed.empty();
  ShowLayer(*layer);
}

// The cell stays in shown, so the next ListChanged clears it once more, which does no harm.
void BoardTexels::CellHidden(const engine::Mesh& mesh, const Tab& cell) {
  if (Layer* layer = LayerOf(mesh)) layer->texture->SetPixel32(cell.x, cell.y, kNone);
}
