#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/draw_context.h"
#include "platform/mesh.h"
#include "platform/world_renderable.h"

namespace engine {

class Texture;

// Draws a Mesh at its object's transform through the camera.
//
// Made for boards of tens of thousands of cells: the triangles are sorted
// once per mesh geometry into bins by position, and only the bins inside
// the camera's viewport are drawn, so a zoomed-in view costs the same on a
// small and a large board. Each bin keeps its vertices in screen pixels;
// they are recomputed only when the mesh, the transform or the camera moved,
// and a recoloured vertex only updates its own cached colour.
// Triangles keep their index order within a bin, not across bins: geometry
// that covers other geometry belongs in its own renderer, ordered by
// sortingOrder.
class MeshRenderer : public WorldRenderable {
 public:
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<const Texture> texture;  // null: vertex colours only

  Rect WorldBounds() const override;
  void Draw(DrawContext& context, const Camera& camera) override;

  // Triangles a bin holds at most, about; small enough that a view of a few
  // cells draws little more than it shows.
  static constexpr int kTrianglesPerBin = 512;

 private:
  // Local space to screen pixels: origin + x * xAxis + y * yAxis.
  struct ScreenMapping {
    Vec2 origin, xAxis, yAxis;
    Vec2 Apply(Vec2 p) const { return origin + xAxis * p.x + yAxis * p.y; }
    bool operator==(const ScreenMapping&) const = default;
  };
  struct Bin {
    Rect localBounds;
    std::vector<int> meshVertices;  // bin vertex -> mesh vertex
    std::vector<int> indices;  // into the bin's vertices
    std::vector<DrawVertex> screen;
    uint64_t mappingStamp = 0;  // the mapping the positions were computed for
    uint64_t colorsVersion = 0;  // the mesh colours the cached colours match
  };
  struct BinVertex {
    int bin;
    int vertex;
  };

  ScreenMapping MappingFor(const Camera& camera) const;
  void BuildBins();
  void ApplyColorEdits();
  void RefreshBin(Bin& bin, const ScreenMapping& mapping);
  Rect ScreenBounds(const Rect& local, const ScreenMapping& mapping) const;

  const Mesh* builtFor_ = nullptr;
  uint64_t builtGeometry_ = 0;
  std::vector<Bin> bins_;
  // Where each mesh vertex sits in the bins: refs_[refStart_[v] .. refStart_[v + 1]).
  std::vector<int> refStart_;
  std::vector<BinVertex> refs_;
  uint64_t seenColorsVersion_ = 0;
  size_t seenColorEdits_ = 0;
  ScreenMapping mapping_{};
  uint64_t mappingStamp_ = 0;
};

}  // namespace engine
