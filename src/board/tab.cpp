#include "board/tab.h"

void Tab::Draw() {}
void Tab::CountingsReset() {
  drawedIs = false;
  meshRenderer.enabled = true;
}
bool Tab::IsPointerOverUIObject(engine::GameObject*) { return false; }
void Tab::OnMouseDown() {}
void Tab::OnMouseOver() {}
void Tab::OnMouseUp() {}
