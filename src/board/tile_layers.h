#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "board/board_texels.h"
#include "platform/core/math.h"
#include "platform/rendering/mesh.h"

namespace engine {
class GameObject;
}
class CellGrid;
class Side;
class Tab;

// The board's four tile layers ("Cover Tiles", "Highlight Tiles", "Main
// Tiles", "Error Tiles") and the lines between the cells, kept in step with
// the cells: a painted quad, the highlighted number, the error marks and the
// cover's fade with the zoom. It works on the board's layer fields (mainObj
// and bestMesh, and so on) and lists (beHighlightsTab, failTabs), and draws
// the layers from textures of a texel per cell wherever the numbers do not show.
class TileLayers {
 public:
  static constexpr float kCoverK = 0.95f;  // the cover and highlight quads' side over a cell's

  // A layer's quads as the scan makes them.
  struct Layer {
    std::shared_ptr<const std::vector<engine::Mesh::Cell>> cells;  // one list for Main and Cover
    float scale = 1;                                               // quad side over cell side
    std::vector<engine::Color32> colours;                          // one per quad
    engine::Rect bounds;                                           // of the quads, found by the scan
  };
  struct Scanned {
    Layer main, cover;
  };

  explicit TileLayers(Side& board) : board_(board) {}

  // The layers and lines of the cells just scanned; the cover shows zoom 0's fade.
  void Build(Scanned quads, const CellGrid& grid);
  // A layer object under the board with an empty mesh.
  engine::GameObject* MakeMeshObject();
  // Destroys the layers and lines.
  void Destroy();
  // Quad `index` of `mesh` in `color`, and the texel behind it.
  void Paint(engine::Mesh& mesh, int index, engine::Color color);

  // The Highlight layer shows the unpainted cells of number `nm`.
  void Highlight(int nm);
  // A painted cell leaves the Highlight layer.
  void Unhighlight(const Tab& tab);
  // The Highlight layer from beHighlightsTab, in the colour of this zoom.
  void RebuildHighlight();
  // The Error layer from failTabs, each mark against its cell's look at this zoom.
  void RebuildErrors();
  // The unpainted cells' cover in the fade of this zoom.
  void FadeCover();
  // Texels instead of meshes (zoomed far out, where the numbers do not show).
  void ShowTextures(bool textures) { texels_.ShowTextures(textures); }

 private:
  // A layer object named `name` showing `layer`, at drawing order `order`.
  engine::GameObject* LayerObject(const char* name, Layer layer, int order);

  Side& board_;
  // By cell index: the cell's place in beHighlightsTab, -1 for none.
  std::vector<int32_t> highlightSlot_;
  // By place in beHighlightsTab: that cell's quad in the Highlight layer.
  std::vector<int32_t> highlightQuads_;
  BoardTexels texels_;  // the layers drawn from textures when zoomed far out
  // The zoom (0 to 1) the unpainted cells' cover colours show; none before a scan.
  std::optional<float> coverFade_;
};
