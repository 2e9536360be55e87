/*
 * Supplies the widgets that the screens share, built from UiBuilder and the theme's sprites and
 * colours. Larger pieces rest on smaller ones: Dialog puts a Card on an Overlay, Paragraph is a
 * Label pinned to the card's top, and the buttons add an Icon to their face. Labels, icons and
 * shadows give up raycasts so that clicks reach what lies behind them. TintedIcon differs from
 * Icon in that it bakes the colour into a copy of the texture.
 */
#include "app/ui_kit.h"

#include "platform/images/texture.h"
#include "platform/scene/game_object.h"
#include "platform/storage/assets.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/theme.h"

namespace theme = tessera::theme;
using namespace engine;

GameObject* UiKit::Card(GameObject* parent, const std::string& name, const UiLayout& layout) {
  GameObject* card = UiBuilder::Child(parent, name, layout)->gameObject();
  const float spread = theme::kShadowSpread;
  // Negative insets push the shadow out past the card, by spread + offset at the bottom and spread
  // - offset at the top, so it falls downwards. It is added before the face, which covers its
  // middle.
  UiBuilder::AddImage(
      card, "Shadow",
      UiLayout::Stretch(-spread, -spread - theme::kShadowOffset, -spread, -spread + theme::kShadowOffset),
      Assets::LoadSprite(theme::kShadowImage, theme::kShadowSlice), theme::kShadow)
      ->raycastTarget = false;
  UiBuilder::AddImage(card, "Face", UiLayout::Stretch(), Assets::LoadSprite(theme::kPanelImage, theme::kPanelSlice),
                      theme::kSurface);
  return card;
}

GameObject* UiKit::Overlay(GameObject* parent, const std::string& name) {
  return UiBuilder::AddImage(parent, name, UiLayout::Stretch(), theme::kOverlay)->gameObject();
}

Button* UiKit::PillButton(GameObject* parent, const std::string& name, const UiLayout& layout, const std::string& label,
                          std::string_view icon, Color fill, Color ink, std::function<void()> onClick) {
  Image* face =
      UiBuilder::AddImage(parent, name, layout, Assets::LoadSprite(theme::kPillImage, theme::kPillSlice), fill);
  // The border scale and the icon size come from layout.size.y, so the layout must carry a real
  // height and not rely on stretched anchors.
  face->SetBorderScale(layout.size.y / (2 * theme::kPillSlice));
  GameObject* object = face->gameObject();
  Button* button = object->AddComponent<Button>();
  button->targetGraphic = face;
  const float iconSize = layout.size.y * 0.5f;
  Text* text =
      UiBuilder::AddText(object, "Label", UiLayout::Stretch(icon.empty() ? 24 : iconSize + 24, 0, 24, 0), label,
                         TextStyle{.size = theme::kFontButton, .color = ink, .bold = true, .wrap = false});
  text->raycastTarget = false;
  if (!icon.empty()) {
    // The icon sits just left of the centred label.
    const float labelWidth = text->preferredWidth();
    // Centres icon and label as a pair, shifted 12 to the right. For a label of 200 and an icon of
    // 60, x = -130 + 30 + 12 = -88 and the label's centre is -88 + 30 + 16 + 100 = 58, which
    // leaves 16 between icon and text.
    const float x = -(labelWidth + iconSize) / 2 + iconSize / 2 + 12;
    Icon(object, "Icon", UiLayout::Centered({iconSize, iconSize}, {x, 0}), icon, ink);
    UiBuilder::Apply(text->gameObject()->GetComponent<RectTransform>(),
                     UiLayout::Centered({labelWidth + 8, layout.size.y}, {x + iconSize / 2 + 16 + labelWidth / 2, 0}));
  }
  // An empty function is left out, since calling an empty std::function throws.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  return button;
}

Button* UiKit::IconButton(GameObject* parent, const std::string& name, const UiLayout& layout, std::string_view icon,
                          Color fill, Color ink, std::function<void()> onClick) {
  // The radius is half the height, so a square layout gives a round button.
  Image* face =
      UiBuilder::AddImage(parent, name, layout, UiBuilder::RoundedRect(static_cast<int>(layout.size.y / 2)), fill);
  Button* button = face->gameObject()->AddComponent<Button>();
  button->targetGraphic = face;
  Icon(face->gameObject(), "Icon", UiLayout::Centered({layout.size.x * 0.56f, layout.size.y * 0.56f}), icon, ink);
  if (onClick) button->onClick.AddListener(std::move(onClick));
  return button;
}

Text* UiKit::Label(GameObject* parent, const std::string& name, const UiLayout& layout, const std::string& text,
                   float size, Color color, bool bold) {
  Text* label = UiBuilder::AddText(parent, name, layout, text, TextStyle{.size = size, .color = color, .bold = bold});
  label->raycastTarget = false;
  return label;
}

Image* UiKit::Icon(GameObject* parent, const std::string& name, const UiLayout& layout, std::string_view icon,
                   Color tint) {
  Image* image = UiBuilder::AddImage(parent, name, layout, Assets::LoadSprite(icon), tint);
  image->raycastTarget = false;
  return image;
}

// Gives an empty sprite when the texture does not load. The tint goes into a new copy because the
// loaded texture is const and may be in use elsewhere.
Sprite UiKit::TintedIcon(std::string_view icon, Color tint) {
  std::shared_ptr<const Texture> white = Assets::LoadTexture(icon);
  if (!white) return {};
  auto tinted = std::make_shared<Texture>(*white);
  const Color32 ink = Color32::From(tint);
  uint8_t* pixel = tinted->data();
  for (size_t i = 0; i < tinted->ByteSize(); i += 4) {
    // Scales a channel by ink / 255: a white 255 under an ink of 128 becomes 128, and 0 stays 0.
    // Alpha is scaled the same way, so the icon's soft edges survive. The product is worked out as
    // an int and fits a byte again after the division.
    pixel[i] = static_cast<uint8_t>(pixel[i] * ink.r / 255);
    pixel[i + 1] = static_cast<uint8_t>(pixel[i + 1] * ink.g / 255);
    pixel[i + 2] = static_cast<uint8_t>(pixel[i + 2] * ink.b / 255);
    pixel[i + 3] = static_cast<uint8_t>(pixel[i + 3] * ink.a / 255);
  }
  tinted->MarkChanged();
  return Sprite{.texture = std::move(tinted)};
}

// Returns the card for the caller to fill, not the overlay it sits on; callers that show or hide
// the dialog reach the overlay through parent().
GameObject* UiKit::Dialog(GameObject* parent, const std::string& name, Vec2 size) {
  GameObject* panel = Overlay(parent, name);
  panel->tag = kDialogTag;  // what Escape closes
  panel->SetActive(false);
  return Card(panel, "Card", UiLayout::Centered(size));
}

// Takes top as a positive distance down from the card's top edge. The negative width on stretched
// anchors leaves kSpacingLarge free on both sides.
Text* UiKit::Paragraph(GameObject* card, const std::string& name, float top, float height, const std::string& text,
                       float size, Color color, bool bold) {
  return Label(card, name,
               UiLayout{.anchorMin = {0, 1},
                        .anchorMax = {1, 1},
                        .pivot = {0.5f, 1},
                        .position = {0, -top},
                        .size = {-2 * theme::kSpacingLarge, height}},
               text, size, color, bold);
}
