#include "library/stars_panel.h"

void StarsPanel::OnEnable() {}
