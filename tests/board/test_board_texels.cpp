#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "board/board_texels.h"
#include "board_fixture.h"
#include "platform/rendering/mesh_renderer.h"
#include "platform/rendering/texel_grid_renderer.h"
#include "services/theme.h"

namespace board_test {
namespace {

// Far out, the board draws its layers from textures with a texel per cell;
// they must say what the meshes say, cell by cell, and look the same.
class TexelsTest : public BoardTest {
 protected:
  static constexpr int kSide = 200;

  void SetUp() override {
    canvas_->SetActive(false);  // the board alone
    // Stripes of four colours, a clear corner that makes no cells.
    Drawing drawing;
    const char letters[] = "RBGY";
    for (int row = 0; row < kSide; ++row) {
      std::string line;
      for (int x = 0; x < kSide; ++x) line += row < 20 && x < 20 ? '.' : letters[(x / 7 + row / 11) % 4];
      drawing.rows.push_back(line);
    }
    Open("stripes", drawing);
  }

  std::vector<GameObject*> LayerObjects() const {
    return {side_->mainObj, side_->coveredObj, side_->highlightItem, side_->failObject};
  }
  // Every texel of every layer against its cell's quad: the per-cell
  // layers by cell index, the listed ones by the cells their quads show.
  void ExpectInStep() const {
    const Texture* main = Texels(*side_->bestMesh);
    const Texture* cover = Texels(*side_->coveredMyMesh);
    ASSERT_TRUE(main && cover);
    for (const Tab* tab : side_->tabs) {
      ASSERT_EQ(main->GetPixel32(tab->x, tab->y), side_->bestMesh->color32At(4 * tab->indx)) << tab->x << "," << tab->y;
      ASSERT_EQ(cover->GetPixel32(tab->x, tab->y), side_->coveredMyMesh->color32At(4 * tab->indx));
    }
    for (const Mesh* mesh : {side_->hLtheMesh.get(), side_->failMesh.get()}) {
      const Texture* texels = Texels(*mesh);
      ASSERT_TRUE(texels);
      std::vector<Color32> expected(static_cast<size_t>(kSide) * kSide, Color32{});
      const auto& v = mesh->vertices();
      for (size_t q = 0; q + 3 < v.size(); q += 4) {
        const Vec2 centre = (v[q] + v[q + 2]) * 0.5f;
        const int x = static_cast<int>(centre.x / Tab::scale), y = static_cast<int>(centre.y / Tab::scale);
        expected[static_cast<size_t>(y) * kSide + x] = mesh->color32At(static_cast<int>(q));
      }
      EXPECT_EQ(texels->GetPixels32(), expected);
    }
  }
  const Texture* Texels(const Mesh& mesh) const {
    for (GameObject* layer : LayerObjects()) {
      auto* renderer = layer->GetComponent<MeshRenderer>();
      auto* coarse = layer->GetComponent<TexelGridRenderer>();
      if (renderer && coarse && renderer->mesh.get() == &mesh) return coarse->texture.get();
    }
    return nullptr;
  }

  // Zooms so that a cell spans `pixels` screen pixels.
  void ZoomToCellPixels(float pixels) {
    const float size = mCam_->pixelRect().height * Tab::scale / (2 * pixels);
    slider_->SetValue(side_->ZoomOfSize(size));
    Frame();
  }
  float CellPixels() const {
    return MeshRenderer::PixelsPerLocalUnit(side_->mainObj->transform(), *mCam_) * Tab::scale;
  }
  // The frame with every layer drawn by its mesh, whatever the zoom.
  Texture RenderMeshesOnly() {
    for (GameObject* layer : LayerObjects()) {
      layer->GetComponent<MeshRenderer>()->SetEnabled(true);
      layer->GetComponent<TexelGridRenderer>()->SetEnabled(false);
    }
    return Render();
  }
  // Whether a screen pixel lies within a few pixels of a border between
  // cells: SDL's software renderer puts the meshes' quads and the texture's
  // texels to whole pixels each its own way, so a border may move by a
  // pixel or two between the two drawings.
  bool OnABorder(int px, int py) const {
    const float cell = CellPixels();
    auto near = [&](float screen, float origin) {
      const float f = (screen - origin) / cell;
      return std::abs(f - std::round(f)) * cell < 2.5f;
    };
    const Vec2 origin = mCam_->WorldToScreenPoint(side_->transform().TransformPoint({0, 0}));
    return near(px + 0.5f, origin.x) || near(py + 0.5f, origin.y);
  }
  void PlayALittle() {
    Select(2);
    int painted = 0;
    for (Tab* tab : std::vector<Tab*>(side_->beHighlightsTab)) {
      if (++painted > 300) break;
      tab->Draw();
    }
    for (Tab* tab : side_->tabs) {
      if (tab->nmb == 3 && tab->x % 17 == 0) tab->Draw();  // wrong number: a mark
    }
    Frame();
  }
};

TEST_F(TexelsTest, EveryTexelFollowsItsCellThroughPaintingMarkingHighlightingAndZoom) {
  ExpectInStep();
  PlayALittle();
  ASSERT_FALSE(side_->failTabs.empty());
  ExpectInStep();
  ZoomToCellPixels(8);  // the cover fades, the highlight shifts colour
  ExpectInStep();
  Tab* marked = side_->failTabs.front();
  Select(marked->nmb);
  marked->Draw();  // painting a marked cell takes its mark away
  ExpectInStep();
}

// Wherever the numbers do not show, the textures draw, whatever the
// picture's size, and show what the meshes would.
TEST_F(TexelsTest, WithoutNumbersTheLayersDrawAsOneQuadEachAndLookLikeTheirMeshes) {
  PlayALittle();
  Frame(90);  // the painted cells' bursts are over
  for (float pixels : {2.f, 7.3f}) {
    ZoomToCellPixels(pixels);
    const Texture textured = Render();
    const int texturedTriangles = renderer_->lastFrameStats().triangles;
    EXPECT_LT(texturedTriangles, 2000) << "four quads and the lines in view, not a quad per cell";
    const Texture meshes = RenderMeshesOnly();
    EXPECT_GT(renderer_->lastFrameStats().triangles, 10 * texturedTriangles);
    ASSERT_EQ(textured.width(), meshes.width());
    if (const char* keep = std::getenv("TESSERA_KEEP_FRAMES")) {
      DataFolder::WriteAll(std::string(keep) + "/texels_textured.png", ImageCodec::EncodePng(textured));
      DataFolder::WriteAll(std::string(keep) + "/texels_meshes.png", ImageCodec::EncodePng(meshes));
    }
    int differing = 0, offBorders = 0;
    for (int y = 0; y < meshes.height(); ++y) {
      for (int x = 0; x < meshes.width(); ++x) {
        const Color32 a = textured.GetPixel32(x, y), b = meshes.GetPixel32(x, y);
        const int difference = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        if (difference <= 2) continue;
        ++differing;
        if (!OnABorder(x, y)) ++offBorders;
      }
    }
    EXPECT_EQ(offBorders, 0) << "of " << differing << " differing pixels at " << pixels << " pixels a cell";
    for (GameObject* layer : LayerObjects()) {  // the textures back, as the board had them
      layer->GetComponent<MeshRenderer>()->SetEnabled(false);
      layer->GetComponent<TexelGridRenderer>()->SetEnabled(true);
    }
  }
}

// Where the numbers show, the meshes draw, and only the cells in view.
TEST_F(TexelsTest, WithNumbersTheMeshesDrawOnlyTheCellsInView) {
  ZoomToCellPixels(30);
  Render();
  EXPECT_GT(renderer_->lastFrameStats().triangles, 1000);
  EXPECT_LT(renderer_->lastFrameStats().triangles, kSide * kSide / 2);
}

// The lines between unpainted cells are one pixel wide at every zoom,
// fractional or not, and a finished picture has none.
TEST_F(TexelsTest, LinesAreEvenAtEveryZoomAndGoneWhenFinished) {
  const Color32 line = Bytes(side_->behindCol);
  for (float pixels : {6.f, 7.3f, 9.6f, 12.5f}) {
    ZoomToCellPixels(pixels);
    const Texture frame = Render();
    // A row through cells, not along a line.
    int y = frame.height() / 2;
    auto lineInRow = [&](int row) {
      int count = 0;
      for (int x = 0; x < frame.width(); ++x) count += frame.GetPixel32(x, row) == line;
      return count;
    };
    while (y + 1 < frame.height() && lineInRow(y) > frame.width() / 2) ++y;
    int lines = 0;
    for (int x = 0, run = 0; x < frame.width(); ++x) {
      run = frame.GetPixel32(x, y) == line ? run + 1 : 0;
      if (run == 1) ++lines;
      ASSERT_LE(run, 1) << "a line wider than a pixel at " << pixels << " pixels a cell, x " << x;
    }
    EXPECT_GT(lines, frame.width() / pixels / 2) << pixels << " pixels a cell";
  }
  for (int n = 1; n <= static_cast<int>(side_->colorsList.size()); ++n) {
    Select(n);
    for (Tab* tab : side_->tabs) {
      if (tab->nmb == n) tab->Draw();
    }
  }
  ASSERT_TRUE(side_->isGameDone);
  const Texture finished = Render();
  for (int x = 0; x < finished.width(); ++x) EXPECT_NE(finished.GetPixel32(x, finished.height() / 2), line) << x;
}

}  // namespace
}  // namespace board_test
