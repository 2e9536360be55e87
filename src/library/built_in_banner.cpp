#include "library/built_in_banner.h"

void BuiltInBanner::OnEnable() {}
void BuiltInBanner::Update() {}
