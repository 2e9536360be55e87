#pragma once
#include <vector>

#include "platform/core/math.h"
#include "platform/rendering/draw_context.h"
#include "platform/scene/component.h"

namespace engine {

class RectTransform;
class Texture;

// Triangles of one graphic, positioned relative to its pivot in its own
// units, so moving or scrolling it needs no rebuild.
struct UiMesh {
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;
  Rect bounds;

  void Clear();
  // uv is (u0, v0, u1 - u0, v1 - v0) with v0 at the quad's top edge.
  void AddQuad(const Rect& position, const Rect& uv, Color color);
  void AddVertex(Vec2 position, Vec2 uv, Color color);
  void AddTriangle(int a, int b, int c);
};

// Something a canvas draws and the event system can hit: a colour, a tint
// that controls such as buttons set, and a cached mesh.
class Graphic : public Component {
 public:
  bool raycastTarget = true;

  Color color() const { return color_; }
  void SetColor(Color color);
  // Multiplies the colour; controls use it for their pressed and dimmed looks.
  Color tint() const { return tint_; }
  void SetTint(Color tint);

  RectTransform* rectTransform() const;

  // The mesh for `rect` at `pixelScale` (window pixels per unit of this
  // graphic), rebuilt only when something it depends on changed.
  const UiMesh& Mesh(const Rect& rect, float pixelScale);
  // Whether Mesh(rect, pixelScale) would return the cached mesh as it is.
  bool MeshCurrent(const Rect& rect, float pixelScale) const;
  const UiMesh& cachedMesh() const { return mesh_; }
  // Null draws untextured (plain colour).
  virtual const Texture* texture() const { return nullptr; }
  // Text lands on whole pixels to stay crisp.
  virtual bool snapsToPixels() const { return false; }

 protected:
  void Awake() override;

  void SetDirty() { dirty_ = true; }
  // Setters of mesh inputs: a change marks the mesh dirty.
  template <class T>
  void Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    dirty_ = true;
  }
  Color vertexColor() const { return color_ * tint_; }
  virtual void BuildMesh(UiMesh& mesh, const Rect& rect, float pixelScale) = 0;
  virtual bool dependsOnPixelScale() const { return false; }
  // For caches the graphic does not own, such as a font atlas that grew.
  virtual bool MeshStale() const { return false; }

 private:
  mutable RectTransform* rectTransform_ = nullptr;
  Color color_ = Color::White();
  Color tint_ = Color::White();
  UiMesh mesh_;
  Rect builtRect_;
  float builtScale_ = 0;
  bool dirty_ = true;
};

}  // namespace engine
