#pragma once
#include "platform/scene/component.h"

class Tab;

// A short-lived area dropped on the board by a tool: the bomb (tagged
// "bomb") paints every cell it touches in that cell's own colour, the brush
// stamp paints the cells of the selected number under it as it lands and
// goes. Cells are records, not objects, so the board's grid is what the
// stamp's trigger area meets; the board then names the cells under the
// area, found by arithmetic on the grid, never by walking the picture.
class ColorBomb : public engine::Component {
 public:
  static constexpr const char* kBombTag = "bomb";
  static constexpr double kLifeSeconds = 1.0;

  bool IsBomb() const;
  // A stamp belongs to the picture it was dropped on, a child of the board's
  // object: tearing the picture down ends every stamp still alive there.
  static void RemoveAll(engine::GameObject& board);

  void OnTriggerEnter2D(engine::GameObject* other) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  // One cell under the area.
  void Meet(Tab* cell) const;

  double born_ = 0;
  bool metBoard_ = false;  // a stamp meets the cells under it once
};
