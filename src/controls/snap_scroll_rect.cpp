#include "controls/snap_scroll_rect.h"

void SnapScrollRect::InitPoints(int _screens) { screens = _screens; }
void SnapScrollRect::SetPage(int) {}
void SnapScrollRect::MoveToPage(int) {}
void SnapScrollRect::OnBeginDrag(engine::PointerEventData& data) { ScrollRect::OnBeginDrag(data); }
void SnapScrollRect::OnEndDrag(engine::PointerEventData& data) { ScrollRect::OnEndDrag(data); }
void SnapScrollRect::LateUpdate() { ScrollRect::LateUpdate(); }
int SnapScrollRect::NearestPage(float) const { return 0; }
void SnapScrollRect::ChangePage(int) {}
void SnapScrollRect::RefreshIndicators() {}
void SnapScrollRect::ApplyScales(bool) {}
