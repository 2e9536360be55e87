#pragma once
#include <cstdint>
#include <functional>

#include "platform/core/math.h"

namespace engine {
class GameObject;
}  // namespace engine
class Side;

// One cell of the board: its colours, its colour number and its place in
// the board's lists, and what the pointer's press / hover / release on it
// do. Cells are plain records kept by the label pool, not scene objects: a
// picture has tens of thousands of them. The board's grid collider takes
// the pointer for them (TabInput), and a cell receives pointer events
// exactly while it is switched on.
class Tab {
 public:
  using Prefab = std::function<engine::GameObject*(engine::GameObject* parent)>;

  // Side of one cell in world units.
  static inline float scale = 0.1f;

  // The look every cell shares, set once with the cell template.
  static inline engine::Color tab_hl1{0.62f, 0.62f, 0.62f, 1};  // highlight when zoomed out
  static inline engine::Color tab_hl2{0.80f, 0.80f, 0.80f, 1};  // highlight when zoomed in
  // The highlight and the error mark with high contrast on: bright amber,
  // which every kind of colour vision tells from grey, and near-black.
  static constexpr engine::Color kContrastHl1{1.0f, 0.72f, 0.0f, 1};
  static constexpr engine::Color kContrastHl2{1.0f, 0.85f, 0.2f, 1};
  static constexpr engine::Color kContrastFail{0.06f, 0.05f, 0.1f, 0.85f};
  static inline Prefab colorBrush;  // brush stamp; none until the tools arrive
  static inline Prefab colorBomb;   // bomb; likewise

  // The number label. Every label is drawn by the board's one label
  // renderer, so a cell holds only what differs between labels.
  struct Label {
    int text = 0;  // the number shown
  };
  struct LabelRenderer {
    bool enabled = true;
  };

  // A large picture has a million cells, so a record keeps what painting
  // needs in as few bytes as it can: its flags a bit each, and no copy of
  // its colour pixel, which the board's colour image holds.
  int16_t x = 0;
  int16_t y = 0;
  int nmb = 0;   // colour number, from 1
  int indx = 0;  // cell index: list position, quad, progress character
  Label textId;
  bool drawedIs : 1 = false;
  bool failedIs : 1 = false;
  bool mouse_hold : 1 = false;  // a press on this cell is being held

 private:
  bool active_ : 1 = false;  // in the flags' byte; see SetActive

 public:
  LabelRenderer meshRenderer;  // switched on and off by zoom
  int idFail = 0;              // number selected when the mark was made
  float mouseTime_onDown = 0;  // time of the last accepted press
  engine::Color colorFail;     // the error mark's colour
  // The board the cells in play are on. There is one board, so the cells
  // share it instead of each holding it (tens of thousands of pointers).
  static inline Side* side = nullptr;

  // The grey image's pixel, as the picture holds it.
  void SetGrey(engine::Color32 grey) { grey_ = grey; }
  // The colour image's pixel: read from the board's colour image; none off a board.
  engine::Color32 colour32() const;
  // True colour.
  engine::Color tab_color() const;
  // Unpainted look: the grey pixel 30 % of the way towards white.
  engine::Color tab_noColor() const;

  // Whether the cell takes pointer events; a painted cell is switched off.
  bool activeSelf() const { return active_; }
  void SetActive(bool active);
  // Puts a parked or new record into play as cell `index` at (x, y) of
  // `board`, written whole (a fresh cell's values, so unpainted, unmarked,
  // not held, label shown) and switched on; the board enters it in its
  // grid itself.
  void PlaceOn(Side* board, int column, int row, int index) {
    *this = Tab();
    side = board;
    x = static_cast<int16_t>(column);
    y = static_cast<int16_t>(row);
    indx = index;
    active_ = true;
  }
  // The cell's centre in the world.
  engine::Vec3 position() const;

  // Paints the cell with the selected number, or marks it wrong.
  void Draw();
  // Paints the cell with `number`, or marks it wrong in that number's
  // colour (`colour`, drawn at half opacity).
  void Draw(int number, const engine::Color& colour);
  // Looks unpainted again, label shown: ready to serve another picture.
  void CountingsReset() {
    drawedIs = false;
    failedIs = false;
    mouse_hold = false;
    meshRenderer.enabled = true;
  }
  // Pressing a cell gives no vibration.
  void VibrateOnPress() {}

  // True when the pointer is over any interface element other than goodObject.
  static bool IsPointerOverUIObject(engine::GameObject* goodObject);

  // The pointer on this cell (see TabInput).
  void OnMouseDown();
  void OnMouseOver();
  void OnMouseUp();

 private:
  engine::Color32 grey_;
};
