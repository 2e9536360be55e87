#include "library/lowest_button.h"

void LowestButton::SetActive(bool) {}
void LowestButton::OnClick() {}
