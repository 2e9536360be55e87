/*
 * Keeps one palette button's swatch, number, symbol and check mark in line with its colour and
 * done state, and turns a press into a selection. Start and PartsMade may come in either order;
 * ShowParts then fills in whatever parts exist from iD and doneIs.
 */
#include "controls/button_id.h"

#include <string>

#include "board/side.h"
#include "controls/bottom_buttons.h"
#include "platform/scene/game_object.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/number_symbols.h"
#include "services/play_options.h"
#include "services/sound.h"

namespace {
// Width of the check mark against the button's width.
constexpr float kCheckMarkWidth = 0.38f;

engine::Color LabelColourOn(engine::Color background) {
  return ButtonId::IsDark(background) ? engine::Color::White() : engine::Color::Black();
}
}  // namespace

// Green weighs most: pure green gives 0.587 and counts as light, pure red gives 0.299 and counts
// as dark. Alpha plays no part.
bool ButtonId::IsDark(engine::Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b < 0.5f; }

// The template's parts are wired after the component is added, so the press
// is bound on the first frame, when they are all there.
void ButtonId::Start() {
  started_ = true;
  ShowParts();
}

void ButtonId::PartsMade() {
  SetColor(myColor);
  // Before Start only the colour is applied; Start shows the rest.
  if (started_) ShowParts();
}

void ButtonId::ShowParts() {
  // ShowParts can run more than once, and a second listener would handle each press twice.
  if (button && !pressBound_) {
    button->onClick.AddListener([this] { OnClick(); });
    pressBound_ = true;
  }
  if (textId) textId->SetText(std::to_string(iD));
  if (symbol) {
    // Drawn only with symbols on, so only then made (a shape is costly to draw).
    const bool symbols = PlayOptions::Symbols();
    if (symbols) symbol->SetSprite(engine::Sprite{.texture = NumberSymbols::Sprite(iD)});
    symbol->gameObject()->SetActive(symbols && !doneIs);
  }
  if (doneIs) DrawingDone();
}

void ButtonId::SetColor(engine::Color other_color) {
  myColor = other_color;
  if (image) image->SetColor(other_color);
  if (textId) textId->SetColor(LabelColourOn(other_color));
  if (symbol) symbol->SetColor(LabelColourOn(other_color).WithAlpha(0.75f));
}

void ButtonId::OnClick() {
  // Runs first, so StateOfGame already holds the new selection when Side highlights the number.
  if (botB) botB->SetSelectionPosition(iD - 1);
  if (Side::inst) Side::inst->Highlighting(iD);
  Sound::PlayDefaultButton();
}

void ButtonId::DrawingDone() {
  if (button) button->SetInteractable(false);
  if (textId) textId->gameObject()->SetActive(false);
  if (symbol) symbol->gameObject()->SetActive(false);
  if (image_checked) {
    image_checked->gameObject()->SetActive(true);
    auto* mark = image_checked->rectTransform();
    const engine::Rect markRect = mark->rect();
    const float width = kCheckMarkWidth * engine::RequireRectTransform(gameObject())->rect().width;
    // Keeps the mark's proportions: on a button 100 wide, a 20 by 10 mark becomes 38 by 19. A mark
    // without width becomes square.
    const float height = markRect.width > 0 ? width * markRect.height / markRect.width : width;
    mark->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    mark->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    image_checked->SetColor(LabelColourOn(myColor));
  }
  // Remembered so that parts made later are drawn as done too.
  doneIs = true;
  if (animator) animator->SetTrigger("done");
}
