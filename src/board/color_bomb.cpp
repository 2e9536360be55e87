#include "board/color_bomb.h"

#include "board/side.h"
#include "board/tab.h"
#include "platform/loop/time.h"
#include "platform/physics/collider_2d.h"
#include "platform/scene/game_object.h"
#include "services/state_of_game.h"

bool ColorBomb::IsBomb() const { return gameObject()->tag == kBombTag; }

void ColorBomb::Awake() { born_ = engine::Time::time(); }

void ColorBomb::RemoveAll(engine::GameObject& board) {
  for (const auto& child : board.children()) {
    if (!child->GetComponent<ColorBomb>()) continue;
    child->SetActive(false);  // meets nothing more this frame
    engine::GameObject::Destroy(child.get());
  }
}

void ColorBomb::Update() {
  if (engine::Time::time() - born_ >= kLifeSeconds) engine::GameObject::Destroy(gameObject());
}

void ColorBomb::OnTriggerEnter2D(engine::GameObject* other) {
  Side* board = other ? other->GetComponent<Side>() : nullptr;
  const engine::Collider2D* area = gameObject()->GetComponent<engine::Collider2D>();
  if (board && area && !metBoard_) {
    metBoard_ = true;
    // Named before any is painted: a painted cell leaves the grid.
    for (Tab* cell : board->TabsTouching(*area)) Meet(cell);
  }
  // The brush stamp goes with its first contact, whatever it met.
  if (!IsBomb()) engine::GameObject::Destroy(gameObject());
}

void ColorBomb::Meet(Tab* cell) const {
  if (!IsBomb()) {
    // Only the selected number: a stamp landing as the brush period ends
    // must not mark the other cells wrong.
    if (cell->nmb == StateOfGame::selectId) cell->Draw();
    return;
  }
  // Painted with its own number, whatever is selected; a number the paint
  // finishes moves the selection on as any painting does.
  cell->Draw(cell->nmb, cell->tab_color());
}
