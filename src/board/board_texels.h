#pragma once
#include <array>
#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace engine {
class GameObject;
class Mesh;
class Texture;
class TexelGridRenderer;
}  // namespace engine
class Tab;

// The board's layers drawn a second way, for every zoom where the numbers
// do not show: one texture per layer with a texel per cell, drawn as a
// single quad, so such a frame costs the same at any picture size. The
// layers' meshes stay what the board is; each texel is copied from its
// cell's quad as the board changes that quad, one cell at a time.
class BoardTexels {
 public:
  // Adds a texture drawing to each layer object, copied from its mesh: the
  // Main and Cover layers have a quad per cell in `cells` order, the
  // Highlight and Error layers start empty. `side` cells a side.
  void Build(int side, const std::vector<Tab*>& cells, engine::GameObject* main, engine::GameObject* cover,
             engine::GameObject* highlight, engine::GameObject* error);
  void Forget();
  // Textures, or (where the numbers show) the meshes, which draw only the
  // cells in view.
  void ShowTextures(bool textures);

  // Cell `cell`'s quad (quad tab.indx) of a per-cell layer's mesh was recoloured.
  void CellChanged(const engine::Mesh& mesh, const Tab& cell);
  // The same for many cells at once (the cover fading with the zoom): the
  // texture is sent whole the next time it is drawn.
  template <class Cells>
  void CellsChanged(const engine::Mesh& mesh, const Cells& cells) {
    Layer* layer = LayerOf(mesh);
    if (!layer) return;
    for (const Tab* cell : cells) Write(*layer, *cell);
    Changed(*layer);
  }
  // A listed layer's mesh was rebuilt: quad q is listed[q].
  void ListChanged(const engine::Mesh& mesh, const std::vector<Tab*>& listed);
  // A listed layer hid a cell's quad where it stands.
  void CellHidden(const engine::Mesh& mesh, const Tab& cell);

  const engine::Texture* TextureOf(const engine::Mesh& mesh) const;

 private:
  struct Layer {
    const engine::Mesh* mesh = nullptr;
    std::shared_ptr<engine::Texture> texture;
    engine::TexelGridRenderer* drawing = nullptr;
    std::vector<const Tab*> shown;  // a listed layer's cells given a texel, some perhaps cleared since
    bool empty = false;             // a listed layer with nothing listed draws nothing
    // The error layer: its marks are frames, which its mesh draws wherever
    // a cell is large enough to show one, textures or not; a mark drawn as
    // one texel would read as a painted cell.
    bool framed = false;
  };
  // A cell this many pixels a side shows a mark's frame.
  static constexpr float kFramedFromPixels = 6;
  void ShowLayer(Layer& layer);
  Layer* LayerOf(const engine::Mesh& mesh);
  // Where a cell's texel starts in a layer's texture bytes.
  size_t TexelAt(const Tab& cell) const;
  // Copies a cell's quad colour into its texel without telling the texture.
  void Write(Layer& layer, const Tab& cell);
  static void Changed(Layer& layer);
  void Attach(Layer& layer, engine::GameObject* object);

  int side_ = 0;
  bool textures_ = true;
  std::array<Layer, 4> layers_;
};
