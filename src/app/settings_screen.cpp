/*
 * Builds two dialogs under one parent: the settings panel, and the "Play for every eye" panel that
 * a pill in its corner opens. Both get their switches from AddRow, which creates a row and
 * attaches the toggle component given as its template argument. Opening the second panel leaves
 * the first active, so its Done button leads back to the settings. UiKit::Dialog returns the card,
 * while the thing to show and hide is the card's parent, and that parent is what the buttons
 * capture and Build returns.
 */
#include "app/settings_screen.h"

#include <functional>
#include <string>
#include <string_view>

#include "app/privacy_panels.h"
#include "app/ui_kit.h"
#include "library/main_controller.h"
#include "platform/scene/game_object.h"
#include "platform/storage/assets.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "services/button_music_toggle.h"
#include "services/button_option_toggle.h"
#include "services/button_sound_toggle.h"
#include "services/button_vibration_toggle.h"
#include "services/saved_state.h"
#include "services/sound.h"
#include "services/theme.h"

namespace theme = tessera::theme;
using namespace engine;

namespace {

constexpr float kCardWidth = 984;
constexpr float kRowHeight = 176;
constexpr float kCardPadding = 24;
constexpr Vec2 kSwitchSize{196, 108};

// One state of a switch: a coloured track with the knob at one end.
GameObject* SwitchFace(GameObject* parent, const char* name, Color track, bool knobRight) {
  Image* face = UiBuilder::AddImage(parent, name, UiLayout::Stretch(),
                                    Assets::LoadSprite(theme::kPillImage, theme::kPillSlice), track);
  // Makes the border half the track's height, 54 of 108, so both ends are round.
  face->SetBorderScale(kSwitchSize.y / (2 * theme::kPillSlice));
  face->raycastTarget = false;
  // The knob is 88 across, which leaves 10 above and below it. Its centre moves (196 - 108) / 2 =
  // 44 from the middle, so its outer edge is at 88 of the half width 98, and the same 10 remain at
  // the end.
  const float knob = kSwitchSize.y - 20;
  const float x = (kSwitchSize.x - kSwitchSize.y) / 2 * (knobRight ? 1 : -1);
  Image* dot = UiBuilder::AddImage(face->gameObject(), "Knob", UiLayout::Centered({knob, knob}, {x, 0}),
                                   UiBuilder::RoundedRect(static_cast<int>(knob / 2)), theme::kSurface);
  // Track and knob lie over the switch's button image; taking no raycasts, they let the tap
  // through to it.
  dot->raycastTarget = false;
  return face->gameObject();
}

// Adds one row to the card and returns its toggle, so a caller can set what is particular to that
// kind. Toggle has to be a component with `on` and `off` fields that take the two faces. `name`
// becomes the object name of the switch, while the row itself is named by its label.
template <class Toggle>
Toggle* AddRow(GameObject* card, int index, std::string_view icon, const char* label, const char* name = "Switch") {
  // Rows hang from the parent's top edge: index 0 at -24, index 1 at -200, index 2 at -376.
  // Indexes therefore have to run on without gaps or repeats, or rows leave holes or overlap.
  const float top = -kCardPadding - index * kRowHeight;
  RectTransform* row = UiBuilder::Child(
      card, label,
      UiLayout{
          .anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .position = {0, top}, .size = {0, kRowHeight}});
  GameObject* r = row->gameObject();
  Image* badge =
      UiBuilder::AddImage(r, "IconBack", UiLayout::At({0, 0.5f}, {112, 112}, {48, 0}),
                          Assets::LoadSprite(theme::kSmallImage, theme::kSmallSlice), theme::kPrimary.WithAlpha(0.12f));
  badge->raycastTarget = false;
  Image* glyph = UiBuilder::AddImage(badge->gameObject(), "Icon", UiLayout::Centered({76, 76}),
                                     Assets::LoadSprite(icon), theme::kPrimary);
  glyph->raycastTarget = false;
  // The insets clear the badge, which ends at 48 + 112 = 160 from the left, and the switch, which
  // takes 48 + 196 = 244 from the right.
  UiBuilder::AddText(r, "Label", UiLayout::Stretch(200, 0, 300, 0), label,
                     TextStyle{.size = theme::kFontHeading,
                               .color = theme::kTextPrimary,
                               .alignment = TextAnchor::MiddleLeft,
                               .wrap = false})
      ->raycastTarget = false;

  // The whole switch is the button; its two faces are the toggle's images.
  Image* hit = UiBuilder::AddImage(r, name, UiLayout::At({1, 0.5f}, kSwitchSize, {-48, 0}), Color::Clear());
  GameObject* sw = hit->gameObject();
  Button* button = sw->AddComponent<Button>();
  // The target graphic is the clear image, so it is there to catch taps over the full 196 by 108
  // and shows nothing itself.
  button->targetGraphic = hit;
  Toggle* toggle = sw->AddComponent<Toggle>();
  toggle->on = SwitchFace(sw, "On", theme::kToggleOn, true);
  toggle->off = SwitchFace(sw, "Off", theme::kToggleOff, false);

  // The line is drawn at a row's top edge, so the first row goes without and lines appear only
  // between rows. The width of -96 insets it by 48 on each side.
  if (index > 0) {
    UiBuilder::AddImage(
        r, "Divider",
        UiLayout{.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .position = {0, 0}, .size = {-96, 3}},
        theme::kDivider)
        ->raycastTarget = false;
  }
  return toggle;
}

// Play for every eye: a panel of its own over the settings, its switches
// remembered under their keys.
GameObject* EyeSettings(GameObject* parent) {
  // One switch: its object name, icon, label and the saved-state key it is remembered under. The
  // row's place in kRows is also its place on the panel.
  struct Row {
    const char* name;
    std::string_view icon;
    const char* label;
    const char* key;
  };
  constexpr Row kRows[] = {
      {"symbolsToggle", theme::kIconStar, "Number shapes", saved_state::kSymbolsKey},
      {"contrastToggle", theme::kIconSettings, "High contrast", saved_state::kHighContrastKey},
      {"largeNumbersToggle", theme::kIconPlus, "Larger numbers", saved_state::kLargeNumbersKey},
      {"reducedMotionToggle", theme::kIconClock, "Less motion", saved_state::kReducedMotionKey},
  };
  constexpr int kCount = sizeof kRows / sizeof kRows[0];
  // The title takes 150, four rows 704, the padding 48, then a gap of 60, the Done button and the
  // 48 beneath it. As the height follows kCount, another row in the table makes the card taller
  // without further changes.
  const float height = 150 + kCount * kRowHeight + 2 * kCardPadding + 60 + theme::kButtonHeight + 48;
  GameObject* card = UiKit::Dialog(parent, "EyeSettingsPanel", {kCardWidth, height});
  GameObject* panel = card->parent();
  UiKit::Paragraph(card, "Title", 48, 100, "Play for every eye", theme::kFontTitle, theme::kTextPrimary, true);
  RectTransform* rows = UiBuilder::Child(card, "Switches", UiLayout::Stretch(0, 0, 0, 150));
  for (int i = 0; i < kCount; ++i) {
    // Every row has the same toggle type and differs only by its key, which is set once AddRow has
    // returned, while the dialog is still hidden.
    AddRow<ButtonOptionToggle>(rows->gameObject(), i, kRows[i].icon, kRows[i].label, kRows[i].name)->key = kRows[i].key;
  }
  UiKit::PillButton(card, "CloseEye", UiLayout::At({0.5f, 0}, {420, theme::kButtonHeight}, {0, 48}), "Done", {},
                    theme::kPrimary, theme::kTextOnPrimary, [panel] {
                      panel->SetActive(false);
                      Sound::PlayDefaultButton();
                    });
  return panel;
}

}  // namespace

GameObject* SettingsScreen::Build(GameObject* parent, MainController& c) {
  // The click handlers run long after Build has returned, so they capture this pointer by value;
  // the controller has to outlive the panel.
  MainController* controller = &c;
  // 3 * 176 + 48 + 700 = 1276. The 700 covers the title above the rows, and the privacy block and
  // Done button below them.
  const float cardHeight = 3 * kRowHeight + 2 * kCardPadding + 700;
  GameObject* card = UiKit::Dialog(parent, "SettingsPanel", {kCardWidth, cardHeight});
  GameObject* panel = card->parent();
  UiKit::Paragraph(card, "Title", 48, 100, "Settings", theme::kFontTitle, theme::kTextPrimary, true);
  GameObject* eyes = EyeSettings(parent);
  Button* eyesButton = UiKit::PillButton(card, "eyeSettingsBttn", UiLayout::At({1, 1}, {250, 80}, {-28, -58}),
                                         "Every eye", {}, theme::kSurfaceAlt, theme::kPrimary, [eyes] {
                                           eyes->SetActive(true);
                                           Sound::PlayDefaultButton();
                                         });
  // A small pill beside the title: its label at caption size.
  if (GameObject* label = eyesButton->gameObject()->FindChild("Label"))
    label->GetComponent<Text>()->SetFontSize(theme::kFontCaption);
  RectTransform* rows = UiBuilder::Child(card, "Switches", UiLayout::Stretch(0, 0, 0, 150));
  AddRow<ButtonSoundToggle>(rows->gameObject(), 0, theme::kIconSoundOn, "Sound");
  AddRow<ButtonMusicToggle>(rows->gameObject(), 1, theme::kIconMusicOn, "Music");
  AddRow<ButtonVibrationToggle>(rows->gameObject(), 2, theme::kIconVibrationOn, "Vibration");

  // 150 + 528 + 48 = 726 from the card's top, just under the last row. The heading, links and
  // Infolog line are placed from this value, so they move down together if rows are added here.
  const float privacyTop = 150 + 3 * kRowHeight + 2 * kCardPadding;
  PrivacyPanels::Keep(c, PrivacyPanels::kSettingsHeading,
                      UiKit::Paragraph(card, "PrivacyHeading", privacyTop, 110, PrivacyPanels::kPanelsTitle,
                                       theme::kFontCaption, theme::kTextSecondary, true));
  // Two links and the gap between them fill the card's width inside its side margins.
  const float linkWidth = (kCardWidth - 2 * theme::kSpacingLarge - theme::kSpacing) / 2;
  // Makes one link button at `x` from the card's middle and returns its text, which is what
  // PrivacyPanels::Keep is given. The lambda captures locals by reference and so may be called
  // only within Build; the `onClick` it stores must hold its own copies.
  auto link = [&](const char* name, float x, const char* text, std::function<void()> onClick) {
    Image* hit = UiBuilder::AddImage(card, name, UiLayout::At({0.5f, 1}, {linkWidth, 120}, {x, -privacyTop - 120}),
                                     UiBuilder::RoundedRect(static_cast<int>(theme::kRadiusSmall)), theme::kSurfaceAlt);
    Button* button = hit->gameObject()->AddComponent<Button>();
    button->targetGraphic = hit;
    button->onClick.AddListener(std::move(onClick));
    return UiKit::Label(hit->gameObject(), "Label", UiLayout::Stretch(16, 0, 16, 0), text, theme::kFontSmall,
                        theme::kPrimary, true);
  };
  // Half a link plus half the gap, so at -offset and +offset the two inner edges are exactly
  // kSpacing apart.
  const float offset = (linkWidth + theme::kSpacing) / 2;
  PrivacyPanels::Keep(
      c, PrivacyPanels::kSettingsPolicy,
      link("Policy", -offset, PrivacyPanels::kPolicyLink, [controller] { controller->SetPrivatePolicy(); }));
  PrivacyPanels::Keep(c, PrivacyPanels::kSettingsTerms,
                      link("Terms", offset, PrivacyPanels::kTermsLink, [controller] { controller->SetRulesUsing(); }));

  // The advertising identifier's answer, for support requests.
  c.Infolog = UiKit::Paragraph(card, "Infolog", privacyTop + 260, 80, "", theme::kFontSmall, theme::kDisabled);
  UiKit::PillButton(card, "Close", UiLayout::At({0.5f, 0}, {420, theme::kButtonHeight}, {0, 48}), "Done", {},
                    theme::kPrimary, theme::kTextOnPrimary, [panel] {
                      panel->SetActive(false);
                      Sound::PlayDefaultButton();
                    });
  return panel;
}
