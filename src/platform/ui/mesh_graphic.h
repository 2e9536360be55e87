#pragma once
#include <memory>

#include "platform/ui/graphic.h"

namespace engine {

class Mesh;

// A mesh with vertex colours drawn on the canvas: its vertices, from -0.5 to
// 0.5 either way, fill the rect, turned by the object's own rotation about
// the rect's centre (the canvas does not turn other graphics).
class MeshGraphic : public Graphic {
 public:
  void SetMesh(std::shared_ptr<engine::Mesh> mesh);
  engine::Mesh* mesh() const { return source_.get(); }

 protected:
  void BuildMesh(UiMesh& mesh, const Rect& rect, float pixelScale) override;
  bool MeshStale() const override;

 private:
  float Rotation() const;
  std::shared_ptr<engine::Mesh> source_;
  uint64_t builtVersion_ = 0;
  float builtRotation_ = 0;
};

}  // namespace engine
