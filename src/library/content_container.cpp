#include "library/content_container.h"

void ContentContainer::OnEnable() {}
void ContentContainer::CheckChilds() {}
engine::Routine ContentContainer::Refreshing() { co_return; }
engine::Routine ContentContainer::Congratulate() { co_return; }
