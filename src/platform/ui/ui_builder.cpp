/*
 * Builds UI objects in code from a UiLayout, which holds the anchors, pivot, position and size
 * that Apply copies to a RectTransform. Child creates the object and its rect, and the image, text
 * and button helpers add their components on top of it. Buttons get their background from
 * RoundedRect, which draws a white sprite once per radius and leaves the colour to the image's
 * tint.
 */
#include "platform/ui/ui_builder.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/images/texture.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {

UiLayout UiLayout::Stretch(float left, float bottom, float right, float top) {
  UiLayout l;
  l.anchorMin = {0, 0};
  l.anchorMax = {1, 1};
  l.size = {-(left + right), -(bottom + top)};
  // Shifts the pivot to where unequal insets put it. With pivot 0.5, left 10 and right 30 give a
  // size of -40 and a position of -10: in a parent 200 wide the rect is 160 wide and runs from 10
  // to 170.
  l.position = {left * (1 - l.pivot.x) - right * l.pivot.x, bottom * (1 - l.pivot.y) - top * l.pivot.y};
  return l;
}

UiLayout UiLayout::Centered(Vec2 size, Vec2 position) {
  UiLayout l;
  l.size = size;
  l.position = position;
  return l;
}

UiLayout UiLayout::At(Vec2 anchor, Vec2 size, Vec2 position) {
  UiLayout l;
  // Sharing one point for anchor and pivot pins matching corners together: {1, 1} puts the
  // object's top right corner on the parent's, and a position of {-20, -20} moves it inwards.
  l.anchorMin = l.anchorMax = l.pivot = anchor;
  l.size = size;
  l.position = position;
  return l;
}

Canvas* UiBuilder::CreateCanvas(const std::string& name, int sortOrder) {
  Canvas* canvas = GameObject::Create(name)->AddComponent<Canvas>();
  canvas->sortOrder = sortOrder;
  return canvas;
}

void UiBuilder::Apply(RectTransform* rect, const UiLayout& layout) {
  rect->anchorMin = layout.anchorMin;
  rect->anchorMax = layout.anchorMax;
  rect->pivot = layout.pivot;
  rect->anchoredPosition = layout.position;
  rect->sizeDelta = layout.size;
}

RectTransform* UiBuilder::Child(GameObject* parent, const std::string& name, const UiLayout& layout) {
  RectTransform* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
  Apply(rect, layout);
  return rect;
}

Image* UiBuilder::AddImage(GameObject* parent, const std::string& name, const UiLayout& layout, Color color) {
  Image* image = Child(parent, name, layout)->gameObject()->AddComponent<Image>();
  image->SetColor(color);
  return image;
}

Image* UiBuilder::AddImage(GameObject* parent, const std::string& name, const UiLayout& layout, const Sprite& sprite,
                           Color tint) {
  Image* image = AddImage(parent, name, layout, tint);
  image->SetSprite(sprite);
  if (sprite.sliced()) image->SetType(Image::Type::Sliced);
  return image;
}

Text* UiBuilder::AddText(GameObject* parent, const std::string& name, const UiLayout& layout, const std::string& text,
                         const TextStyle& style) {
  Text* label = Child(parent, name, layout)->gameObject()->AddComponent<Text>();
  label->SetText(text);
  label->SetFontSize(style.size);
  label->SetColor(style.color);
  label->SetBold(style.bold);
  label->SetAlignment(style.alignment);
  label->SetWrap(style.wrap);
  return label;
}

Button* UiBuilder::AddButton(GameObject* parent, const std::string& name, const UiLayout& layout,
                             const std::string& label, Color color, const TextStyle& labelStyle,
                             std::function<void()> onClick) {
  Image* background = AddImage(parent, name, layout, RoundedRect(24), color);
  GameObject* object = background->gameObject();
  Button* button = object->AddComponent<Button>();
  button->targetGraphic = background;
  // The label is no raycast target, so that presses on it reach the background, which is the
  // button's own graphic.
  if (!label.empty())
    AddText(object, "Label", UiLayout::Stretch(12, 6, 12, 6), label, labelStyle)->raycastTarget = false;
  // Calling an empty std::function throws, so one is not registered.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  return button;
}

Sprite UiBuilder::RoundedRect(int radius) {
  static std::map<int, Sprite> made;
  // Clamped before the lookup, so every radius above 256 shares one cached sprite.
  radius = std::clamp(radius, 1, 256);
  if (auto it = made.find(radius); it != made.end()) return it->second;
  const int side = radius * 2 + 2;  // the two middle pixels are what stretches
  auto texture = std::make_shared<Texture>(side, side);
  const float centreLo = radius, centreHi = side - radius;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Distance from the pixel centre to the inner rectangle, less the radius.
      const float px = x + 0.5f, py = y + 0.5f;
      // Zero in the middle band, so straight edges come out solid and only the corners are
      // rounded.
      const float dx = std::max({centreLo - px, 0.f, px - centreHi});
      const float dy = std::max({centreLo - py, 0.f, py - centreHi});
      // The half pixel turns distance into a soft edge one pixel wide. At radius 24, pixel (6, 7)
      // lies 24.05 from the inner rectangle, which gives a coverage of 0.45 and an alpha of 114.
      const float coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.f, 1.f);
      texture->SetPixel32(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(coverage * 255))});
    }
  }
  texture->filter = FilterMode::Bilinear;
  Sprite sprite;
  sprite.texture = texture;
  // Borders as wide as the radius keep the corners out of the stretched part.
  sprite.borderLeft = sprite.borderRight = sprite.borderTop = sprite.borderBottom = static_cast<float>(radius);
  return made[radius] = sprite;
}

}  // namespace engine
