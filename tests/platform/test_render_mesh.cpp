#include <gtest/gtest.h>

#include "platform/scene/transform.h"
#include "support/data_log_capture.h"
#include "test_render_scene.h"

namespace engine {
namespace {

constexpr Color kWhite = Color::White();
constexpr Color kRed = Color::Hex(0xFF0000);

TEST(Mesh, EachKindOfChangeMovesItsOwnVersion) {
  Mesh mesh;
  mesh.SetVertices({{0, 0}, {2, 0}, {2, 3}, {-1, 3}});
  EXPECT_EQ(mesh.bounds(), (Rect{-1, 0, 3, 3}));
  const uint64_t geometry = mesh.geometryVersion();
  uint64_t colors = mesh.colorsVersion();

  uint64_t version = mesh.version();
  mesh.SetColor(2, kRed);
  EXPECT_GT(mesh.version(), version);
  EXPECT_EQ(mesh.geometryVersion(), geometry);
  EXPECT_GT(mesh.colorsVersion(), colors);
  EXPECT_EQ(mesh.colorAt(2), kRed);
  EXPECT_EQ(mesh.colorAt(1), kWhite);  // colours not given are white

  version = mesh.version();
  mesh.SetColor(4, kRed);  // no such vertex
  mesh.SetColor(-1, kRed);
  EXPECT_EQ(mesh.version(), version);

  colors = mesh.colorsVersion();
  mesh.SetColors(std::vector<Color>(4, kRed));
  EXPECT_GT(mesh.colorsVersion(), colors);
  EXPECT_EQ(mesh.geometryVersion(), geometry);

  colors = mesh.colorsVersion();
  mesh.mutableColors()[1] = kGreen32;
  mesh.MarkColorsChanged();
  EXPECT_GT(mesh.colorsVersion(), colors);
  EXPECT_EQ(mesh.geometryVersion(), geometry);
  EXPECT_EQ(mesh.colorAt(1), Color::Hex(0x00FF00));

  mesh.SetTriangles({0, 1, 2});
  EXPECT_GT(mesh.geometryVersion(), geometry);

  const uint64_t before = mesh.colorsVersion();
  mesh.mutableVertices()[0] = {-5, -5};
  mesh.MarkChanged();
  EXPECT_EQ(mesh.bounds(), (Rect{-5, -5, 7, 8}));
  EXPECT_GT(mesh.colorsVersion(), before);
}

// Colours are kept as the 8-bit values the screen shows.
TEST(Mesh, ColoursAreKeptAsTheirBytes) {
  Mesh mesh;
  mesh.SetVertices(std::vector<Vec2>(2));
  mesh.SetColors(std::vector<Color>{{0.5f, 0.2f, 1, 0.5f}, {2, -1, 0, 1}});
  EXPECT_EQ(mesh.color32At(0), (Color32{128, 51, 255, 128}));
  EXPECT_EQ(mesh.color32At(1), (Color32{255, 0, 0, 255}));  // out of range: clamped
  EXPECT_EQ(mesh.colorAt(0), (Color32{128, 51, 255, 128}.ToColor()));
}

TEST(Mesh, QuadsNeedNoIndexList) {
  Mesh mesh;
  mesh.SetVertices(std::vector<Vec2>(9));  // two quads and a stray vertex
  mesh.SetTriangles({0, 1, 2, 3});
  EXPECT_EQ(mesh.triangleCount(), 1);  // the incomplete triple does not count

  mesh.SetQuads();
  EXPECT_EQ(mesh.topology(), Mesh::Topology::Quads);
  EXPECT_TRUE(mesh.triangles().empty());
  ASSERT_EQ(mesh.triangleCount(), 4);
  const std::vector<std::array<int, 3>> want = {{0, 3, 1}, {3, 2, 1}, {4, 7, 5}, {7, 6, 5}};
  for (int t = 0; t < 4; ++t) EXPECT_EQ(mesh.triangle(t), want[t]) << "triangle " << t;

  mesh.SetTriangles({2, 1, 0});
  EXPECT_EQ(mesh.topology(), Mesh::Topology::Triangles);
  EXPECT_EQ(mesh.triangle(0), (std::array<int, 3>{2, 1, 0}));
}

// A grid's quads keep only their cells; every reader sees the corners the
// quads would have had, and editing positions makes them the mesh's own.
TEST(Mesh, GridQuadsWorkTheirCornersOutFromTheirCells) {
  auto cells = std::make_shared<std::vector<Mesh::Cell>>(std::vector<Mesh::Cell>{{0, 0}, {3, 1}});
  Mesh mesh;
  mesh.SetTriangles({0, 1, 2});
  mesh.SetCellQuads(cells, 0.5f, 0.8f, Rect{0.05f, 0.05f, 1.9f, 0.9f});
  EXPECT_EQ(mesh.topology(), Mesh::Topology::Quads);
  EXPECT_TRUE(mesh.triangles().empty());
  EXPECT_EQ(mesh.vertexCount(), 8);
  EXPECT_EQ(mesh.triangleCount(), 4);
  EXPECT_EQ(mesh.bounds(), (Rect{0.05f, 0.05f, 1.9f, 0.9f}));
  // Cell (3, 1): centre (1.75, 0.75), half side 0.2; bottom-left, top-left, top-right, bottom-right.
  const std::vector<Vec2> want = {{1.55f, 0.55f}, {1.55f, 0.95f}, {1.95f, 0.95f}, {1.95f, 0.55f}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(mesh.vertexAt(4 + k).x, want[k].x) << k;
    EXPECT_FLOAT_EQ(mesh.vertexAt(4 + k).y, want[k].y) << k;
  }
  ASSERT_EQ(mesh.vertices().size(), 8u);
  for (int v = 0; v < 8; ++v) EXPECT_EQ(mesh.vertices()[v], mesh.vertexAt(v)) << v;

  uint64_t version = mesh.version();
  mesh.SetColor(7, kRed);  // a vertex of the grid, though no position is stored
  EXPECT_GT(mesh.version(), version);
  EXPECT_EQ(mesh.colorAt(7), kRed);
  version = mesh.version();
  mesh.SetColor(8, kRed);
  EXPECT_EQ(mesh.version(), version);

  mesh.mutableVertices()[0] = {-1, -1};
  mesh.MarkChanged();
  EXPECT_FALSE(mesh.cells());
  EXPECT_EQ(mesh.vertexAt(0), (Vec2{-1, -1}));
  EXPECT_EQ(mesh.vertexAt(5), want[1]);
  EXPECT_EQ(mesh.bounds(), (Rect{-1, -1, 2.95f, 1.95f}));

  mesh.SetCellQuads(std::make_shared<std::vector<Mesh::Cell>>(), 1, 1, Rect{0, 0, 1, 1});
  EXPECT_EQ(mesh.vertexCount(), 0);
  EXPECT_EQ(mesh.bounds(), Rect{});
}

// Quads of one colour each keep a colour per quad; every reader still sees
// one per vertex, and a vertex recoloured on its own gets colours of its own.
TEST(Mesh, QuadColoursReadAsTheColoursOfEveryVertex) {
  auto cells = std::make_shared<std::vector<Mesh::Cell>>(std::vector<Mesh::Cell>{{0, 0}, {1, 0}, {2, 0}});
  const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255}, clear{};
  Mesh mesh;
  mesh.SetCellQuads(cells, 1, 1, Rect{0, 0, 3, 1});
  mesh.SetQuadColors({red, blue, clear});
  ASSERT_EQ(mesh.colors().size(), 12u);
  for (int v = 0; v < 12; ++v) {
    const Color32 want = v < 4 ? red : v < 8 ? blue : clear;
    EXPECT_EQ(mesh.color32At(v), want) << v;
    EXPECT_EQ(mesh.colors()[v], want) << v;
  }
  EXPECT_EQ(mesh.color32At(12), (Color32{255, 255, 255, 255}));  // past the quads: white

  // Recolouring a quad, by call or in place, reaches colors() as well.
  uint64_t version = mesh.colorsVersion();
  mesh.SetQuadColor(1, red);
  EXPECT_GT(mesh.colorsVersion(), version);
  mesh.mutableQuadColors()[2] = blue;
  mesh.MarkColorsChanged();
  for (int v = 4; v < 8; ++v) EXPECT_EQ(mesh.colors()[v], red) << v;
  for (int v = 8; v < 12; ++v) EXPECT_EQ(mesh.color32At(v), blue) << v;
  version = mesh.colorsVersion();
  mesh.SetQuadColor(3, red);  // no such quad
  mesh.SetQuadColor(-1, red);
  EXPECT_EQ(mesh.colorsVersion(), version);

  // One vertex on its own: the others of its quad keep their colour.
  mesh.SetColor(9, kRed);
  EXPECT_TRUE(mesh.quadColors().empty());
  EXPECT_EQ(mesh.color32At(9), red);
  EXPECT_EQ(mesh.color32At(8), blue);
  EXPECT_EQ(mesh.color32At(0), red);
  ASSERT_EQ(mesh.colors().size(), 12u);

  // A whole list per vertex replaces the quad colours.
  mesh.SetQuadColors({blue, blue, blue});
  mesh.SetColors(std::vector<Color32>(12, red));
  EXPECT_TRUE(mesh.quadColors().empty());
  EXPECT_EQ(mesh.color32At(5), red);
}

// A board of side x side unit cells, one quad each, from the local origin.
std::shared_ptr<Mesh> Board(int columns, int rows, Color color) {
  std::vector<Vec2> vertices;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      vertices.insert(vertices.end(), {{fx, fy}, {fx + 1, fy}, {fx + 1, fy + 1}, {fx, fy + 1}});
    }
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->SetColors(std::vector<Color>(vertices.size(), color));
  mesh->SetVertices(std::move(vertices));
  mesh->SetQuads();
  return mesh;
}

void PaintCell(Mesh& mesh, int columns, int x, int y, Color color) {
  const int first = (y * columns + x) * 4;
  for (int v = first; v < first + 4; ++v) mesh.SetColor(v, color);
}

// A 20 x 10 board that fills the 200 x 100 screen, 10 pixels a cell.
class BoardView : public ::testing::Test {
 protected:
  BoardView() {
    camera = scene.AddCamera(Color::Black());
    board = Board(kColumns, kRows, kWhite);
    renderer = GameObject::Create("Board")->AddComponent<MeshRenderer>();
    renderer->mesh = board;
    renderer->transform().localPosition = {-10, -5};
  }

  Color32 Cell(const Texture& frame, int x, int y) const { return frame.GetPixel32(x * 10 + 5, y * 10 + 5); }

  static constexpr int kColumns = 20, kRows = 10;
  RenderScene scene;
  Camera* camera;
  std::shared_ptr<Mesh> board;
  MeshRenderer* renderer;
};

TEST_F(BoardView, RecolouredCellsShowAndTheirNeighboursStay) {
  EXPECT_EQ(Cell(scene.Frame(), 3, 2), kWhite32);
  PaintCell(*board, kColumns, 3, 2, kRed);
  Texture frame = scene.Frame();
  EXPECT_EQ(Cell(frame, 3, 2), kRed32);
  EXPECT_EQ(Cell(frame, 4, 2), kWhite32);
  EXPECT_EQ(Cell(frame, 3, 3), kWhite32);

  PaintCell(*board, kColumns, 19, 9, Color::Hex(0x0000FF));
  frame = scene.Frame();
  EXPECT_EQ(Cell(frame, 19, 9), kBlue32);
  EXPECT_EQ(Cell(frame, 3, 2), kRed32);

  board->SetColors(std::vector<Color>(board->vertices().size(), Color::Hex(0x00FF00)));
  PaintCell(*board, kColumns, 0, 0, kRed);
  frame = scene.Frame();
  EXPECT_EQ(Cell(frame, 3, 2), kGreen32);
  EXPECT_EQ(Cell(frame, 0, 0), kRed32);
}

TEST_F(BoardView, AGridOfCellsDrawsWhatItsQuadsWould) {
  PaintCell(*board, kColumns, 3, 2, kRed);
  const Texture listed = scene.Frame();
  auto cells = std::make_shared<std::vector<Mesh::Cell>>();
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) cells->push_back({static_cast<int16_t>(x), static_cast<int16_t>(y)});
  }
  board->SetCellQuads(cells, 1, 1, Rect{0, 0, kColumns, kRows});
  const Texture grid = scene.Frame();
  EXPECT_EQ(grid.GetPixels32(), listed.GetPixels32());
  EXPECT_EQ(Cell(grid, 3, 2), kRed32);
  EXPECT_TRUE(board->cells());  // still a grid after drawing
}

TEST_F(BoardView, MovingTheBoardOrTheCameraRedrawsEveryCell) {
  PaintCell(*board, kColumns, 0, 0, kRed);
  EXPECT_EQ(Cell(scene.Frame(), 0, 0), kRed32);

  renderer->transform().localPosition = {-9, -5};  // one cell right
  Texture frame = scene.Frame();
  EXPECT_EQ(Cell(frame, 1, 0), kRed32);
  EXPECT_EQ(Cell(frame, 0, 0), kBlack32);

  camera->transform().localPosition = {1, 0, -10};  // the camera follows
  EXPECT_EQ(Cell(scene.Frame(), 0, 0), kRed32);

  camera->orthographicSize = 10;  // zoom out: cells are 5 pixels, the board's corner at (50, 25)
  frame = scene.Frame();
  EXPECT_EQ(frame.GetPixel32(52, 27), kRed32);
  EXPECT_EQ(frame.GetPixel32(57, 27), kWhite32);
  EXPECT_EQ(frame.GetPixel32(47, 27), kBlack32);
}

TEST_F(BoardView, NewGeometryAndANewMeshReplaceTheCache) {
  scene.Frame();
  board->SetVertices(std::vector<Vec2>(board->vertices().size()));  // every cell collapsed to a point
  EXPECT_EQ(Cell(scene.Frame(), 5, 5), kBlack32);

  renderer->mesh = Board(kColumns, kRows, kRed);
  EXPECT_EQ(Cell(scene.Frame(), 5, 5), kRed32);
}

TEST_F(BoardView, TwoCamerasOnOneBoardEachSeeTheirOwnPart) {
  PaintCell(*board, kColumns, 0, 0, kRed);
  PaintCell(*board, kColumns, 19, 9, Color::Hex(0x0000FF));
  // Left half: zoomed in on the bottom-left cell; right half: the top-right one.
  camera->viewport = {0, 0, 0.5f, 1};
  camera->orthographicSize = 1;
  camera->transform().localPosition = {-9.5f, -4.5f, -10};
  Camera* second = scene.AddCamera(Color::Black(), 1, {9.5f, 4.5f});
  second->viewport = {0.5f, 0, 0.5f, 1};
  for (int frameIndex = 0; frameIndex < 2; ++frameIndex) {
    const Texture frame = scene.Frame();
    EXPECT_EQ(frame.GetPixel32(50, 50), kRed32);
    EXPECT_EQ(frame.GetPixel32(150, 50), kBlue32);
  }
}

TEST(RenderMesh, ATransformedParentCarriesTheMesh) {
  RenderScene scene;
  scene.AddCamera();
  GameObject* parent = GameObject::Create("Parent");
  parent->transform().localRotation = 90;
  parent->transform().localScale = {2, 2, 1};
  // Local (0..1, 0..0.5) turned a quarter left and doubled: world x -1..0, y 0..2.
  scene.AddQuad({0, 0, 1, 0.5f}, kRed, 0, parent);
  const Texture frame = scene.Frame();
  EXPECT_EQ(frame.GetPixel32(95, 65), kRed32);
  EXPECT_EQ(frame.GetPixel32(105, 65), kWhite32);
  EXPECT_EQ(frame.GetPixel32(95, 45), kWhite32);
}

TEST(RenderMesh, TextureCoordinatesPickTexels) {
  RenderScene scene;
  scene.AddCamera();
  MeshRenderer* quad = scene.AddQuad({-4, -2, 8, 4}, kWhite);
  quad->mesh->SetUvs({{0, 1}, {1, 1}, {1, 0}, {0, 0}});
  quad->texture = std::make_shared<Texture>(2, 1, std::vector<Color32>{kRed32, kGreen32});
  const Texture frame = scene.Frame();
  EXPECT_EQ(frame.GetPixel32(80, 50), kRed32);
  EXPECT_EQ(frame.GetPixel32(120, 50), kGreen32);
}

TEST(RenderMesh, TrianglesNamingMissingVerticesAreSkipped) {
  RenderScene scene;
  scene.AddCamera();
  MeshRenderer* quad = scene.AddQuad({-4, -2, 8, 4}, kRed);
  quad->mesh->SetTriangles({0, 1, 2, 0, 2, 99});
  tests::LogCapture log;
  const Texture frame = scene.Frame();
  EXPECT_EQ(frame.GetPixel32(130, 40), kRed32);  // under the diagonal: the good triangle
  EXPECT_EQ(frame.GetPixel32(70, 60), kWhite32);
  EXPECT_EQ(scene.renderer().lastFrameStats().triangles, 1);
  EXPECT_NE(log.text().find("1 of 2"), std::string::npos) << log.text();
}

// Triangles sent to the renderer when a view of about 8 x 4 cells looks at
// the middle of a board of `side` x `side` cells.
int TrianglesZoomedIn(int side) {
  RenderScene scene;
  scene.AddCamera(Color::Black(), 2, {side / 2.f, side / 2.f});
  MeshRenderer* renderer = GameObject::Create("Board")->AddComponent<MeshRenderer>();
  renderer->mesh = Board(side, side, kRed);
  EXPECT_EQ(scene.Frame().GetPixel32(100, 50), kRed32);
  return scene.renderer().lastFrameStats().triangles;
}

TEST(RenderMesh, ZoomedInABigBoardDrawsNoMoreThanASmallOne) {
  // At most the four bins around the view, whatever the board's size.
  EXPECT_LE(TrianglesZoomedIn(50), 4 * MeshRenderer::kTrianglesPerBin);
  EXPECT_LE(TrianglesZoomedIn(200), 4 * MeshRenderer::kTrianglesPerBin);

  RenderScene scene;
  scene.AddCamera(Color::Black(), 100, {100, 100});
  GameObject::Create("Board")->AddComponent<MeshRenderer>()->mesh = Board(200, 200, kRed);
  scene.Frame();
  EXPECT_EQ(scene.renderer().lastFrameStats().triangles, 200 * 200 * 2);
}

}  // namespace
}  // namespace engine
