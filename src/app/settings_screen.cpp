#include "app/settings_screen.h"

#include <string>
#include <string_view>

#include "platform/assets.h"
#include "platform/button.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/rect_transform.h"
#include "platform/text.h"
#include "platform/ui_builder.h"
#include "services/button_music_toggle.h"
#include "services/button_sound_toggle.h"
#include "services/button_vibration_toggle.h"
#include "services/theme.h"
#include "services/toast.h"

namespace theme = tessera::theme;
using namespace engine;

namespace {

constexpr float kCardWidth = 984;
constexpr float kRowHeight = 176;
constexpr float kCardPadding = 24;
constexpr Vec2 kSwitchSize{196, 108};

Sprite Panel() { return Assets::LoadSprite(theme::kPanelImage, theme::kPanelSlice); }

// One state of a switch: a coloured track with the knob at one end.
GameObject* SwitchFace(GameObject* parent, const char* name, Color track, bool knobRight) {
  Image* face = UiBuilder::AddImage(parent, name, UiLayout::Stretch(),
                                    Assets::LoadSprite(theme::kPillImage, theme::kPillSlice), track);
  face->SetBorderScale(kSwitchSize.y / (2 * theme::kPillSlice));
  face->raycastTarget = false;
  const float knob = kSwitchSize.y - 20;
  const float x = (kSwitchSize.x - kSwitchSize.y) / 2 * (knobRight ? 1 : -1);
  Image* dot = UiBuilder::AddImage(face->gameObject(), "Knob", UiLayout::Centered({knob, knob}, {x, 0}),
                                   UiBuilder::RoundedRect(static_cast<int>(knob / 2)), theme::kSurface);
  dot->raycastTarget = false;
  return face->gameObject();
}

template <class Toggle>
void AddRow(GameObject* card, int index, std::string_view icon, const char* label) {
  const float top = -kCardPadding - index * kRowHeight;
  RectTransform* row = UiBuilder::Child(card, label, UiLayout{.anchorMin = {0, 1}, .anchorMax = {1, 1},
                                                              .pivot = {0.5f, 1}, .position = {0, top},
                                                              .size = {0, kRowHeight}});
  GameObject* r = row->gameObject();
  Image* badge = UiBuilder::AddImage(r, "IconBack", UiLayout::At({0, 0.5f}, {112, 112}, {48, 0}),
                                     Assets::LoadSprite(theme::kSmallImage, theme::kSmallSlice),
                                     theme::kPrimary.WithAlpha(0.12f));
  badge->raycastTarget = false;
  Image* glyph = UiBuilder::AddImage(badge->gameObject(), "Icon", UiLayout::Centered({76, 76}),
                                     Assets::LoadSprite(icon), theme::kPrimary);
  glyph->raycastTarget = false;
  UiBuilder::AddText(r, "Label", UiLayout::Stretch(200, 0, 300, 0),
                     label,
                     TextStyle{.size = theme::kFontHeading, .color = theme::kTextPrimary,
                               .alignment = TextAnchor::MiddleLeft, .wrap = false})
      ->raycastTarget = false;

  // The whole switch is the button; its two faces are the toggle's images.
  Image* hit = UiBuilder::AddImage(r, "Switch", UiLayout::At({1, 0.5f}, kSwitchSize, {-48, 0}),
                                   Color::Clear());
  GameObject* sw = hit->gameObject();
  Button* button = sw->AddComponent<Button>();
  button->targetGraphic = hit;
  Toggle* toggle = sw->AddComponent<Toggle>();
  toggle->on = SwitchFace(sw, "On", theme::kToggleOn, true);
  toggle->off = SwitchFace(sw, "Off", theme::kToggleOff, false);

  if (index > 0) {
    UiBuilder::AddImage(r, "Divider", UiLayout{.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1},
                                               .position = {0, 0}, .size = {-96, 3}},
                        theme::kDivider)
        ->raycastTarget = false;
  }
}

}  // namespace

GameObject* SettingsScreen::Build(GameObject* canvas) {
  GameObject* screen = UiBuilder::Child(canvas, "SettingsScreen", UiLayout::Stretch())->gameObject();
  UiBuilder::AddImage(screen, "Background", UiLayout::Stretch(), theme::kBackground);

  GameObject* header = UiBuilder::AddImage(screen, "Header",
                                           UiLayout{.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1},
                                                    .size = {0, theme::kHeaderHeight}},
                                           theme::kSurface)
                           ->gameObject();
  UiBuilder::AddText(header, "Title", UiLayout::Stretch(), "Settings",
                     TextStyle{.size = theme::kFontTitle, .color = theme::kTextPrimary, .bold = true});
  UiBuilder::AddImage(header, "Shade", UiLayout{.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 1},
                                                .size = {0, 4}},
                      theme::kDivider);

  const float cardTop = -theme::kHeaderHeight - theme::kSpacingLarge;
  const float cardHeight = 3 * kRowHeight + 2 * kCardPadding;
  UiBuilder::AddImage(screen, "CardShadow",
                      UiLayout::At({0.5f, 1}, {kCardWidth + 2 * theme::kShadowSpread, cardHeight + 2 * theme::kShadowSpread},
                                   {0, cardTop + theme::kShadowSpread - theme::kShadowOffset}),
                      Assets::LoadSprite(theme::kShadowImage, theme::kShadowSlice), theme::kShadow)
      ->raycastTarget = false;
  GameObject* card = UiBuilder::AddImage(screen, "Card",
                                         UiLayout::At({0.5f, 1}, {kCardWidth, cardHeight}, {0, cardTop}),
                                         Panel(), theme::kSurface)
                         ->gameObject();
  AddRow<ButtonSoundToggle>(card, 0, theme::kIconSoundOn, "Sound");
  AddRow<ButtonMusicToggle>(card, 1, theme::kIconMusicOn, "Music");
  AddRow<ButtonVibrationToggle>(card, 2, theme::kIconVibrationOn, "Vibration");

  const float buttonY = cardTop - cardHeight - theme::kSpacingLarge;
  Button* show = UiBuilder::AddButton(screen, "ShowMessages",
                                      UiLayout::At({0.5f, 1}, {kCardWidth, theme::kButtonHeight}, {0, buttonY}),
                                      "Show two messages", theme::kPrimary,
                                      TextStyle{.size = theme::kFontButton, .color = theme::kTextOnPrimary, .bold = true},
                                      [] {
                                        if (!Toast::instance) return;
                                        Toast::instance->ShowMessage("Welcome to Tessera!", 2);
                                        Toast::instance->ShowMessage("Your settings are kept as you change them", 2);
                                      });
  if (auto* image = show->gameObject()->GetComponent<Image>()) {
    image->SetSprite(Assets::LoadSprite(theme::kButtonImage, theme::kButtonSlice));
    image->SetType(Image::Type::Sliced);
  }
  UiBuilder::AddText(screen, "Hint", UiLayout::At({0.5f, 1}, {kCardWidth, 80}, {0, buttonY - theme::kButtonHeight - theme::kSpacing}),
                     "Switches are saved at once and kept after a restart.",
                     TextStyle{.size = theme::kFontCaption, .color = theme::kTextSecondary});
  return screen;
}
