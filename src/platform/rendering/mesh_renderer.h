#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/rendering/draw_context.h"
#include "platform/rendering/mesh.h"
#include "platform/rendering/world_renderable.h"

namespace engine {

class Texture;

// Draws a Mesh at its object's transform through the camera.
//
// Made for boards of tens of thousands of cells: the triangles (or quads)
// are sorted once per mesh geometry into bins by position, and only the bins
// inside the camera's viewport are drawn, so a zoomed-in view costs the same
// on a small and a large board. Nothing is kept per vertex: the bins in view
// are put into screen pixels as they are drawn, one bin at a time, so the
// memory a board takes is its mesh and a few bytes per quad.
// Triangles keep their order within a bin, not across bins: geometry that
// covers other geometry belongs in its own renderer, ordered by sortingOrder.
class MeshRenderer : public WorldRenderable {
 public:
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<const Texture> texture;  // null: vertex colours only
  // Not drawn while a local unit spans fewer screen pixels than this, where
  // a coarser drawing of the same mesh takes over (see TexelGridRenderer);
  // 0 draws at every size.
  float hiddenBelowPixelsPerUnit = 0;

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
  };
  // Quads of a quad mesh, triangles otherwise, by index.
  struct Bin {
    Rect localBounds;
    std::vector<int> items;
  };

  ScreenMapping MappingFor(const Camera& camera) const;
  void BuildBins();
  void DrawBin(DrawContext& context, const Bin& bin, const ScreenMapping& mapping) const;
  Rect ScreenBounds(const Rect& local, const ScreenMapping& mapping) const;

  const Mesh* builtFor_ = nullptr;
  uint64_t builtGeometry_ = 0;
  std::vector<Bin> bins_;
};

}  // namespace engine
