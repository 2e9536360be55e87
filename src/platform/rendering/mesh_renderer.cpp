/*
 * Draws a mesh by sorting its quads or triangles into spatial bins and sending only bins that
 * overlap the camera's pixel rectangle. Draw() rebuilds the bins when the mesh or its geometry
 * version differs from the last build, then works out one local-to-screen mapping and uses it for
 * both the visibility test and the vertices. Colours, uvs and positions are read from the mesh at
 * drawing time, so a colour change needs no rebuild. The vertex and index buffers are shared by
 * all renderers, which ties drawing to a single thread.
 */
#include "platform/rendering/mesh_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/rendering/camera.h"
#include "platform/scene/transform.h"

namespace engine {
namespace {

Rect BoundsOf(std::initializer_list<Vec2> points) { return BoundsBuilder::Of(points); }

// One bin's worth of screen vertices and indices, shared by every renderer:
// drawing is done on one thread, one bin at a time.
struct Scratch {
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;
};
Scratch& SharedScratch() {
  static Scratch scratch;
  return scratch;
}

}  // namespace

// All four corners are transformed, because under rotation any of them can be the extreme one.
// Without a mesh the result is an empty rectangle at the object's position.
Rect MeshRenderer::WorldBounds() const {
  const Transform& t = transform();
  if (!mesh) return {t.position().x, t.position().y, 0, 0};
  const Rect b = mesh->bounds();
  return BoundsOf({t.TransformPoint({b.x, b.y}), t.TransformPoint({b.xMax(), b.y}), t.TransformPoint({b.x, b.yMax()}),
                   t.TransformPoint({b.xMax(), b.yMax()})});
}

void MeshRenderer::Draw(DrawContext& context, const Camera& camera) {
  if (!mesh || mesh->vertexCount() == 0 || mesh->triangleCount() == 0) return;
  // Tested before the bins, so a renderer hidden at this zoom does not build them.
  if (hiddenBelowPixelsPerUnit > 0 && PixelsPerLocalUnit(transform(), camera) < hiddenBelowPixelsPerUnit) return;
  if (mesh.get() != builtFor_ || mesh->geometryVersion() != builtGeometry_) BuildBins();

  const ScreenMapping mapping = MappingFor(camera);
  const Rect view = camera.pixelRect();
  for (const Bin& bin : bins_) {
    if (ScreenBounds(bin.localBounds, mapping).Overlaps(view)) DrawBin(context, bin, mapping);
  }
}

// Three points fix the whole mapping, and subtracting the origin turns the other two into axes.
// Unrotated and unscaled at 100 pixels per unit, xAxis is (100, 0).
MeshRenderer::ScreenMapping MeshRenderer::MappingFor(const Camera& camera) const {
  const Transform& t = transform();
  const Vec2 origin = camera.WorldToScreenPoint(t.TransformPoint({0, 0}));
  return {origin, camera.WorldToScreenPoint(t.TransformPoint({1, 0})) - origin,
          camera.WorldToScreenPoint(t.TransformPoint({0, 1})) - origin};
}

Rect MeshRenderer::ScreenBounds(const Rect& b, const ScreenMapping& mapping) const {
  return BoundsOf({mapping.Apply({b.x, b.y}), mapping.Apply({b.xMax(), b.y}), mapping.Apply({b.x, b.yMax()}),
                   mapping.Apply({b.xMax(), b.yMax()})});
}

// Items (quads, or triangles) go to the cell of a grid over the mesh's
// bounds that holds their centre, keeping their order inside each bin.
void MeshRenderer::BuildBins() {
  const Mesh& vertices = *mesh;  // positions read one by one: a grid's are worked out, not stored
  const int vertexCount = mesh->vertexCount();
  const bool quads = mesh->topology() == Mesh::Topology::Quads;

  std::vector<int> kept;  // items whose corners all exist
  if (quads) {
    kept.resize(vertexCount / 4);
    for (int q = 0; q < vertexCount / 4; ++q) kept[q] = q;
  } else {
    const int count = mesh->triangleCount();
    kept.reserve(count);
    for (int t = 0; t < count; ++t) {
      const std::array<int, 3> corners = mesh->triangle(t);
      // Vertices and index list are set separately, so an index may name a vertex that is not
      // there. Dropping such triangles here lets the later steps read corners unchecked.
      if (std::all_of(corners.begin(), corners.end(), [vertexCount](int v) { return v >= 0 && v < vertexCount; })) {
        kept.push_back(t);
      }
    }
    if (static_cast<int>(kept.size()) != count) {
      Log::Warning("Mesh triangles naming missing vertices are not drawn: " + std::to_string(count - kept.size()) +
                   " of " + std::to_string(count));
    }
  }

  const int trianglesPerItem = quads ? 2 : 1;
  // Rounded up: 10,000 quads are 20,000 triangles and ask for 40 bins.
  const int binTarget =
      std::max<int>(1, (static_cast<int>(kept.size()) * trianglesPerItem + kTrianglesPerBin - 1) / kTrianglesPerBin);
  const Rect area = mesh->bounds();
  // A mesh with no width or height would otherwise divide by zero.
  const float width = std::max(area.width, 1e-6f), height = std::max(area.height, 1e-6f);
  // Columns follow the shape of the area to keep cells roughly square. For 40 bins over an area
  // twice as wide as high, sqrt(80) rounds to 9 columns, and 5 rows then cover the 40.
  const int columns = std::clamp(static_cast<int>(std::lround(std::sqrt(binTarget * width / height))), 1, binTarget);
  const int rows = (binTarget + columns - 1) / columns;
  const int corners = quads ? 4 : 3;
  auto cornerOf = [&](int item, int k) { return quads ? 4 * item + k : mesh->triangle(item)[k]; };
  auto cellOf = [&](int item) {
    Vec2 centre;
    for (int k = 0; k < corners; ++k) centre += vertices.vertexAt(cornerOf(item, k));
    centre = centre / static_cast<float>(corners);
    // A centre exactly on the right edge computes to `columns`, one too many, and is pulled back
    // into the last column.
    const int column = std::clamp(static_cast<int>((centre.x - area.x) / width * columns), 0, columns - 1);
    const int row = std::clamp(static_cast<int>((centre.y - area.y) / height * rows), 0, rows - 1);
    return row * columns + column;
  };

  // Counted first, so each bin's list is allocated once at its size.
  std::vector<int> cellOfItem(kept.size());
  std::vector<int> counts(static_cast<size_t>(columns) * rows, 0);
  // Remembers each item's cell while counting, so the filling pass need not work out the centres
  // again.
  for (size_t i = 0; i < kept.size(); ++i) ++counts[cellOfItem[i] = cellOf(kept[i])];
  // Empty cells get no bin and keep -1, which is never looked up because items only lead to
  // counted cells.
  std::vector<int> binOfCell(counts.size(), -1);
  bins_.clear();
  for (size_t c = 0; c < counts.size(); ++c) {
    if (counts[c] == 0) continue;
    binOfCell[c] = static_cast<int>(bins_.size());
    bins_.emplace_back().items.reserve(counts[c]);
  }
  std::vector<BoundsBuilder> bounds(bins_.size());
  for (size_t i = 0; i < kept.size(); ++i) {
    const int b = binOfCell[cellOfItem[i]];
    bins_[b].items.push_back(kept[i]);
    // Bounds come from the corners and not from the grid cell, since an item may reach beyond the
    // cell that holds its centre and must still be drawn when only that part is in view.
    for (int k = 0; k < corners; ++k) bounds[b].Add(vertices.vertexAt(cornerOf(kept[i], k)));
  }
  for (size_t b = 0; b < bins_.size(); ++b) bins_[b].localBounds = bounds[b].rect();

  // Version numbers are unique across meshes, so a new mesh at a reused address still triggers a
  // rebuild.
  builtFor_ = mesh.get();
  builtGeometry_ = mesh->geometryVersion();
}

void MeshRenderer::DrawBin(DrawContext& context, const Bin& bin, const ScreenMapping& mapping) const {
  const Mesh& positions = *mesh;
  const bool quads = mesh->topology() == Mesh::Topology::Quads;
  // Clearing keeps the capacity for the next bin, which overwrites these buffers; the spans given
  // to DrawTriangles hold this bin's data only until then.
  Scratch& scratch = SharedScratch();
  scratch.vertices.clear();
  scratch.indices.clear();
  auto add = [&](int v) {
    scratch.vertices.push_back({mapping.Apply(positions.vertexAt(v)), mesh->color32At(v).ToColor(), mesh->uvAt(v)});
  };
  for (int item : bin.items) {
    // Indices count from the item's first vertex in this batch: the second quad starts at 4 and
    // adds 4, 7, 5, 7, 6, 5. Triangles get their own copies of shared vertices, so their indices
    // simply run on.
    const int first = static_cast<int>(scratch.vertices.size());
    if (quads) {
      for (int k = 0; k < 4; ++k) add(4 * item + k);
      for (int k : {0, 3, 1, 3, 2, 1}) scratch.indices.push_back(first + k);
    } else {
      for (int v : mesh->triangle(item)) add(v);
      for (int k = 0; k < 3; ++k) scratch.indices.push_back(first + k);
    }
  }
  context.DrawTriangles(texture.get(), scratch.vertices, scratch.indices);
}

}  // namespace engine
