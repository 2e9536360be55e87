#include "library/my_switcher_pages.h"

void MySwitcherPages::Awake() {}
void MySwitcherPages::Start() {}
void MySwitcherPages::SwitchPage(int) {}
engine::Routine MySwitcherPages::BonusSeen() { co_return; }
