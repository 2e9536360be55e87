#include "controls/button_id.h"

void ButtonId::Awake() {}
void ButtonId::Start() {}
void ButtonId::SetColor(engine::Color other_color) { myColor = other_color; }
void ButtonId::OnClick() {}
void ButtonId::DrawingDone() { doneIs = true; }
bool ButtonId::IsDark(engine::Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b < 0.5f; }
