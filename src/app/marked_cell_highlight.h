#pragma once
#include <memory>

#include "platform/scene/component.h"

namespace engine {
class GameObject;
class Mesh;
}  // namespace engine
class Side;

// The error tint lies over the highlight, so a wrongly painted cell of the
// selected number would hide among the unhighlighted ones, and the last
// cells of a colour could not be found. This layer, over the tint, gives
// those cells the highlight's shade again, inset so the tint still rims
// them. Rebuilt only when the marks, the selection or the zoom change.
class MarkedCellHighlight : public engine::Component {
 public:
  static constexpr int kOrder = 5;       // over the error tint (4)
  static constexpr float kInset = 0.8f;  // of a cell's side
  static constexpr float kShadeAlpha = 0.7f;

  Side* side = nullptr;

  // The cells the layer shows now, for tests.
  int shownCells() const { return shown_; }

 protected:
  void LateUpdate() override;

 private:
  void Rebuild();
  engine::GameObject* layer_ = nullptr;
  std::weak_ptr<void> layerLife_;
  std::shared_ptr<engine::Mesh> mesh_;
  const void* failMesh_ = nullptr;
  uint64_t failVersion_ = 0;
  int selected_ = -1;
  float zoom_ = -2;
  int shown_ = 0;
};
