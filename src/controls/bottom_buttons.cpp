#include "controls/bottom_buttons.h"

void BottomButtons::OnEnable() {}
void BottomButtons::LoadButtons(const std::vector<engine::Color>& cls, const BotInformation&) { myColors = cls; }
void BottomButtons::SetSelectionPosition(int) {}
void BottomButtons::ResetVariables() {}
