/*
 * Widens a badge to suit its text: On attaches the component, and LateUpdate resizes only when the
 * text differs from the one last fitted.
 */
#include "app/fit_to_text.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

FitToText* FitToText::On(engine::GameObject* badge, engine::Text* text) {
  text->SetWrap(false);
  FitToText* fit = badge->AddComponent<FitToText>();
  fit->text = text;
  return fit;
}

void FitToText::LateUpdate() {
  auto* rect = gameObject()->GetComponent<engine::RectTransform>();
  if (!text || !rect) return;
  // Taken before the first resize, so it is the built width.
  if (least_ < 0) least_ = rect->rect().width;
  if (text->text() == fitted_) return;
  fitted_ = text->text();
  rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                  std::max(least_, text->preferredWidth() + kMargin));
}
