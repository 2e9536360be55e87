#include "controls/event_checker.h"

void EventChecker::OnPointerDown(engine::PointerEventData&) {}
void EventChecker::OnPointerUp(engine::PointerEventData&) {}
void EventChecker::OnPointerClick(engine::PointerEventData&) {}
void EventChecker::OnBeginDrag(engine::PointerEventData&) {}
void EventChecker::OnDrag(engine::PointerEventData&) {}
void EventChecker::OnEndDrag(engine::PointerEventData&) {}
