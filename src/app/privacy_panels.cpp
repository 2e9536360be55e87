/*
 * Builds four dialogs and hands them to the controller, which opens and closes them from then on.
 * Each dialog's outer object goes into a controller field, and the labels that may change language
 * go into `textid` through Keep. The buttons hold no state of their own: each calls a controller
 * method, and the same method serves to open a panel from a link and to close it from the panel's
 * own button.
 */
#include "app/privacy_panels.h"

#include <functional>
#include <string>

#include "app/ui_kit.h"
#include "library/main_controller.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/theme.h"

namespace theme = tessera::theme;
using namespace engine;

namespace {

// The two long texts are not registered through Keep, so replacing the labels in `textid` leaves
// them alone.
constexpr const char* kPolicyText =
    "Tessera keeps your pictures, your progress and your settings on this device only. "
    "To fill the library the game downloads pictures from its store; the store learns nothing but the request. "
    "The game does not collect your name, your contacts or your photos: a photo you turn into a picture never "
    "leaves the device. Reminders are scheduled on the device and can be switched off in its settings.";
constexpr const char* kTermsText =
    "Tessera is free to play. The pictures of the library are for your own enjoyment; pictures you make from "
    "your photos are yours. Please share only pictures you have the right to share. The game is offered as it "
    "is; we keep improving it and may change the library at any time.";

// The width is shared by the four dialogs. Link rows and the accept button are 96 narrower, 900 -
// 96 = 804, which leaves 48 on each side.
constexpr Vec2 kCard{900, 980};

// A text button that looks like a link.
Text* Link(GameObject* card, const std::string& name, float top, const char* text, std::function<void()> onClick) {
  // `top` counts down from the card's upper edge, hence the minus. Rows are 120 high, so links at
  // 240 and 380 have a gap of 20 between them.
  Image* hit = UiBuilder::AddImage(card, name, UiLayout::At({0.5f, 1}, {kCard.x - 96, 120}, {0, -top}),
                                   UiBuilder::RoundedRect(static_cast<int>(theme::kRadiusSmall)), theme::kSurfaceAlt);
  Button* button = hit->gameObject()->AddComponent<Button>();
  button->targetGraphic = hit;
  button->onClick.AddListener(std::move(onClick));
  // The label is returned, not the button, because the caller registers the text for translation.
  return UiKit::Label(hit->gameObject(), "Label", UiLayout::Stretch(24, 0, 24, 0), text, theme::kFontCaption,
                      theme::kPrimary, true);
}

// The caller needs two results: the panel object to show and hide is returned, and the title label
// comes back through `title`.
GameObject* TextPanel(GameObject* parent, const char* name, const char* titleText, const char* body,
                      std::function<void()> close, Text*& title) {
  GameObject* card = UiKit::Dialog(parent, name, {kCard.x, 1300});
  title = UiKit::Paragraph(card, "Title", 56, 140, titleText, theme::kFontHeading, theme::kTextPrimary, true);
  Text* text = UiKit::Paragraph(card, "Text", 220, 840, body, theme::kFontBody, theme::kTextSecondary);
  text->SetAlignment(TextAnchor::UpperLeft);
  UiKit::PillButton(card, "Close", UiLayout::At({0.5f, 0}, {420, theme::kButtonHeight}, {0, 48}), "OK", {},
                    theme::kPrimary, theme::kTextOnPrimary, std::move(close));
  // Dialog returns the inner card; its parent is the object the controller keeps, so the card and
  // what surrounds it switch together.
  return card->parent();
}

}  // namespace

void PrivacyPanels::Keep(MainController& c, Place place, Text* label) {
  // Grows the list to nine entries at most once and never shrinks it, so places can be filled in
  // any order. A place nobody has filled yet stays null, as the three settings places do after
  // Build alone; readers of the list must allow for that.
  if (c.textid.size() < kPlaces) c.textid.resize(kPlaces, nullptr);
  c.textid[place] = label;
}

void PrivacyPanels::Build(GameObject* parent, MainController& c) {
  // The handlers copy this pointer, so the controller must outlive the buttons.
  MainController* controller = &c;

  GameObject* welcome = UiKit::Dialog(parent, "StartPolicePanel", {kCard.x, 860});
  UiKit::Paragraph(welcome, "Title", 64, 100, "Welcome to Tessera!", theme::kFontHeading, theme::kPrimary, true);
  UiKit::Paragraph(welcome, "Text", 190, 260,
                   "Paint pixel pictures number by number. Before you start, please read how we treat your data "
                   "and the terms of the game.",
                   theme::kFontBody, theme::kTextSecondary);
  // The place has to match the text's role, which is its number modulo three: `kWelcomeLink` is 4,
  // and 4 % 3 = 1 is the panels' title, the text used here.
  Keep(c, kWelcomeLink,
       Link(welcome, "Rules", 480, kPanelsTitle, [controller] { controller->SetPrivaPolicyAndRulesPanel(); }));
  UiKit::PillButton(welcome, "Accept", UiLayout::At({0.5f, 0}, {kCard.x - 96, theme::kButtonHeight}, {0, 56}),
                    "Accept and play", theme::kCheckMark, theme::kPrimary, theme::kTextOnPrimary,
                    [controller] { controller->AcceptPolice(); });
  c.startPolicePanel = welcome->parent();

  GameObject* links = UiKit::Dialog(parent, "PrivaPolicyAndRulesPanel", {kCard.x, 760});
  Keep(c, kLinksTitle,
       UiKit::Paragraph(links, "Title", 56, 150, kPanelsTitle, theme::kFontHeading, theme::kTextPrimary, true));
  Keep(c, kLinksPolicy, Link(links, "Policy", 240, kPolicyLink, [controller] { controller->SetPrivatePolicy(); }));
  Keep(c, kLinksTerms, Link(links, "Terms", 380, kTermsLink, [controller] { controller->SetRulesUsing(); }));
  // Calls the same method as the welcome panel's link, which opened this panel.
  UiKit::PillButton(links, "Close", UiLayout::At({0.5f, 0}, {420, theme::kButtonHeight}, {0, 48}), "Close", {},
                    theme::kSurfaceAlt, theme::kTextPrimary,
                    [controller] { controller->SetPrivaPolicyAndRulesPanel(); });
  c.privaPolicyAndRulesPanel = links->parent();

  // One variable serves both text panels, so the first title must be kept before the second
  // TextPanel call overwrites it.
  Text* title = nullptr;
  c.policyPrivate = TextPanel(
      parent, "PolicyPrivate", kPolicyLink, kPolicyText, [controller] { controller->SetPrivatePolicy(); }, title);
  Keep(c, kPolicyTitle, title);
  c.rulesUsing = TextPanel(
      parent, "RulesUsing", kTermsLink, kTermsText, [controller] { controller->SetRulesUsing(); }, title);
  // Place 5 has role 5 % 3 = 2, the terms text, just as `kPolicyTitle`, 3, has role 0, the policy
  // text.
  Keep(c, kTermsTitle, title);
}
