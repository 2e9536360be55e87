/*
 * Turns a mesh into bins of cached screen vertices and draws those whose screen bounds overlap the
 * camera's viewport. Draw rebuilds the bins if the mesh or its geometry version differs, then
 * applies single-vertex colour edits, then compares the local-to-screen mapping and refreshes the
 * visible bins. The edits come after the rebuild because they are looked up through refs_, which
 * must belong to the current geometry. Each bin remembers the mapping stamp and colours version it
 * was refreshed for, so one that was out of view catches up when it is next drawn.
 */
#include "platform/mesh_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/log.h"
#include "platform/transform.h"

namespace engine {
namespace {

Rect BoundsOf(std::initializer_list<Vec2> points) { return BoundsBuilder::Of(points); }

}  // namespace

// Transforms all four corners, since under rotation a different one may be outermost on each side.
// Without a mesh the result is a zero-size rectangle at the object's position.
Rect MeshRenderer::WorldBounds() const {
  const Transform& t = transform();
  if (!mesh) return {t.position().x, t.position().y, 0, 0};
  const Rect b = mesh->bounds();
  return BoundsOf({t.TransformPoint({b.x, b.y}), t.TransformPoint({b.xMax(), b.y}), t.TransformPoint({b.x, b.yMax()}),
                   t.TransformPoint({b.xMax(), b.yMax()})});
}

void MeshRenderer::Draw(DrawContext& context, const Camera& camera) {
  if (!mesh || mesh->vertices().empty() || mesh->triangles().size() < 3) return;
  if (mesh.get() != builtFor_ || mesh->geometryVersion() != builtGeometry_) BuildBins();
  ApplyColorEdits();

  const ScreenMapping mapping = MappingFor(camera);
  // Bins are created with stamp 0, so the first mapping takes stamp 1 and they all count as stale.
  // Bins rebuilt later start at 0 again, which makes them compute positions even if the camera has
  // not moved.
  if (mappingStamp_ == 0 || !(mapping == mapping_)) {
    mapping_ = mapping;
    ++mappingStamp_;
  }
  const Rect view = camera.pixelRect();
  for (Bin& bin : bins_) {
    if (!ScreenBounds(bin.localBounds, mapping).Overlaps(view)) continue;
    RefreshBin(bin, mapping);
    context.DrawTriangles(texture.get(), bin.screen, bin.indices);
  }
}

// Samples three local points and keeps the axes as differences from the origin. If (0, 0) lands on
// pixel (100, 50) and (1, 0) on (132, 50), xAxis is (32, 0) and local x = 2 lands on pixel x 164.
// This holds only while the whole path to the screen is affine in x and y.
MeshRenderer::ScreenMapping MeshRenderer::MappingFor(const Camera& camera) const {
  const Transform& t = transform();
  const Vec2 origin = camera.WorldToScreenPoint(t.TransformPoint({0, 0}));
  return {origin, camera.WorldToScreenPoint(t.TransformPoint({1, 0})) - origin,
          camera.WorldToScreenPoint(t.TransformPoint({0, 1})) - origin};
}

// Under rotation this box is larger than the bin itself, so it may keep a bin that is just out of
// view but does not drop a visible one.
Rect MeshRenderer::ScreenBounds(const Rect& b, const ScreenMapping& mapping) const {
  return BoundsOf({mapping.Apply({b.x, b.y}), mapping.Apply({b.xMax(), b.y}), mapping.Apply({b.x, b.yMax()}),
                   mapping.Apply({b.xMax(), b.yMax()})});
}

// Triangles go to the cell of a grid over the mesh's bounds that holds their
// centre, keeping their index order inside each bin.
void MeshRenderer::BuildBins() {
  const std::vector<Vec3>& vertices = mesh->vertices();
  const std::vector<int>& triangles = mesh->triangles();
  const int vertexCount = static_cast<int>(vertices.size());

  std::vector<int> kept;  // first index of every triangle whose corners all exist
  kept.reserve(triangles.size() / 3);
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const bool inRange = std::all_of(triangles.begin() + i, triangles.begin() + i + 3,
                                     [vertexCount](int v) { return v >= 0 && v < vertexCount; });
    if (inRange) kept.push_back(static_cast<int>(i));
  }
  // Leftover indices are subtracted so that they alone raise no warning: 8 indices with both
  // triangles kept compare 6 with 8 - 2.
  if (kept.size() * 3 != triangles.size() - triangles.size() % 3) {
    Log::Warning("Mesh triangles naming missing vertices are not drawn: " +
                 std::to_string(triangles.size() / 3 - kept.size()) + " of " + std::to_string(triangles.size() / 3));
  }

  // Rounds up, so 1,300 triangles ask for 3 bins, and asks for at least one.
  const int binTarget = std::max<int>(1, (static_cast<int>(kept.size()) + kTrianglesPerBin - 1) / kTrianglesPerBin);
  const Rect area = mesh->bounds();
  // A mesh that is flat in x or y has a zero extent; the minimum keeps the divisions below finite.
  const float width = std::max(area.width, 1e-6f), height = std::max(area.height, 1e-6f);
  const int columns = std::clamp(static_cast<int>(std::lround(std::sqrt(binTarget * width / height))), 1, binTarget);
  const int rows = (binTarget + columns - 1) / columns;
  auto cellOf = [&](int first) {
    Vec2 centre;
    for (int k = 0; k < 3; ++k) centre += vertices[triangles[first + k]].xy();
    centre = centre / 3.f;
    // A centre on the far edge computes to `columns`, one past the last cell, so the clamp puts it
    // in the last one.
    const int column = std::clamp(static_cast<int>((centre.x - area.x) / width * columns), 0, columns - 1);
    const int row = std::clamp(static_cast<int>((centre.y - area.y) / height * rows), 0, rows - 1);
    return row * columns + column;
  };
  std::vector<std::vector<int>> cells(static_cast<size_t>(columns) * rows);
  for (int first : kept) cells[cellOf(first)].push_back(first);

  bins_.clear();
  // Maps a mesh vertex to its place in the bin being built, -1 while it has none, so corners
  // shared within a bin are stored once.
  std::vector<int> binVertexOf(vertexCount, -1);
  for (const std::vector<int>& cell : cells) {
    if (cell.empty()) continue;
    Bin bin;
    bin.indices.reserve(cell.size() * 3);
    for (int first : cell) {
      for (int k = 0; k < 3; ++k) {
        const int v = triangles[first + k];
        if (binVertexOf[v] < 0) {
          binVertexOf[v] = static_cast<int>(bin.meshVertices.size());
          bin.meshVertices.push_back(v);
        }
        bin.indices.push_back(binVertexOf[v]);
      }
    }
    BoundsBuilder bounds;
    bin.screen.resize(bin.meshVertices.size());
    for (size_t i = 0; i < bin.meshVertices.size(); ++i) {
      const int v = bin.meshVertices[i];
      // Only the entries this bin used are reset, which readies the table for the next bin without
      // sweeping every mesh vertex each time.
      binVertexOf[v] = -1;
      bounds.Add(vertices[v].xy());
      bin.screen[i].color = mesh->colorAt(v);
      bin.screen[i].uv = mesh->uvAt(v);
    }
    bin.localBounds = bounds.rect();
    // The colours were just read, so they count as current; the positions wait for RefreshBin.
    bin.colorsVersion = mesh->colorsVersion();
    bins_.push_back(std::move(bin));
  }

  // A vertex shared by triangles of different bins is cached in each of them.
  refStart_.assign(vertexCount + 1, 0);
  // Counts are stored one place up so that the running sum turns them into start offsets: counts
  // 2, 0, 1 become 0, 2, 2, 3.
  for (const Bin& bin : bins_) {
    for (int v : bin.meshVertices) ++refStart_[v + 1];
  }
  for (int v = 0; v < vertexCount; ++v) refStart_[v + 1] += refStart_[v];
  refs_.resize(refStart_.back());
  // Filling advances a copy of the offsets, because refStart_ itself must keep the range starts
  // for ApplyColorEdits.
  std::vector<int> cursor(refStart_.begin(), refStart_.end() - 1);
  for (int b = 0; b < static_cast<int>(bins_.size()); ++b) {
    const std::vector<int>& meshVertices = bins_[b].meshVertices;
    for (int i = 0; i < static_cast<int>(meshVertices.size()); ++i) refs_[cursor[meshVertices[i]]++] = {b, i};
  }

  builtFor_ = mesh.get();
  builtGeometry_ = mesh->geometryVersion();
  // The bins already hold the colours of the edits recorded so far, so those are marked as seen.
  seenColorsVersion_ = mesh->colorsVersion();
  seenColorEdits_ = mesh->colorEdits().size();
}

// Bins whose colours are out of date anyway refresh them all when drawn.
void MeshRenderer::ApplyColorEdits() {
  // A whole replacement also emptied the mesh's edit list, so the count of edits already applied
  // starts again at 0.
  if (mesh->colorsVersion() != seenColorsVersion_) {
    seenColorsVersion_ = mesh->colorsVersion();
    seenColorEdits_ = 0;
  }
  const std::span<const int> edits = mesh->colorEdits();
  for (size_t i = seenColorEdits_; i < edits.size(); ++i) {
    const int v = edits[i];
    const Color color = mesh->colorAt(v);
    for (int r = refStart_[v]; r < refStart_[v + 1]; ++r) {
      Bin& bin = bins_[refs_[r].bin];
      if (bin.colorsVersion == seenColorsVersion_) bin.screen[refs_[r].vertex].color = color;
    }
  }
  seenColorEdits_ = edits.size();
}

void MeshRenderer::RefreshBin(Bin& bin, const ScreenMapping& mapping) {
  const bool positions = bin.mappingStamp != mappingStamp_;
  const bool colors = bin.colorsVersion != seenColorsVersion_;
  if (!positions && !colors) return;
  const std::vector<Vec3>& vertices = mesh->vertices();
  for (size_t i = 0; i < bin.meshVertices.size(); ++i) {
    const int v = bin.meshVertices[i];
    if (positions) bin.screen[i].position = mapping.Apply(vertices[v].xy());
    if (colors) bin.screen[i].color = mesh->colorAt(v);
  }
  // Both stamps can be set even if only one part was refreshed, since the other already matched.
  bin.mappingStamp = mappingStamp_;
  bin.colorsVersion = seenColorsVersion_;
}

}  // namespace engine
