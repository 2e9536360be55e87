#pragma once
#include <functional>
#include <string>

#include "platform/core/math.h"
#include "platform/rendering/sprite.h"
#include "platform/ui/font.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;

// Anchors, pivot and size of a new UI object, in canvas units.
struct UiLayout {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position;        // anchoredPosition
  Vec2 size{100, 100};  // sizeDelta

  // Fills the parent, leaving insets.
  static UiLayout Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  // A fixed size, placed relative to the parent's centre.
  static UiLayout Centered(Vec2 size, Vec2 position = {});
  // Pinned to a point of the parent (0..1 each axis) with the pivot there too.
  static UiLayout At(Vec2 anchor, Vec2 size, Vec2 position = {});
};

struct TextStyle {
  float size = 40;
  Color color = Color::Black();
  bool bold = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
};

// Thin helpers for building screens in code.
class UiBuilder {
 public:
  static Canvas* CreateCanvas(const std::string& name, int sortOrder = 0);
  // A child with a rect transform placed by `layout`.
  static RectTransform* Child(GameObject* parent, const std::string& name, const UiLayout& layout);
  static void Apply(RectTransform* rect, const UiLayout& layout);

  static Image* AddImage(GameObject* parent, const std::string& name, const UiLayout& layout, Color color);
  // A nine-slice sprite when it has a border, drawn sliced.
  static Image* AddImage(GameObject* parent, const std::string& name, const UiLayout& layout, const Sprite& sprite,
                         Color tint = Color::White());
  static Text* AddText(GameObject* parent, const std::string& name, const UiLayout& layout, const std::string& text,
                       const TextStyle& style = {});
  // A rounded button with a centred label; the label does not take hits.
  static Button* AddButton(GameObject* parent, const std::string& name, const UiLayout& layout,
                           const std::string& label, Color color, const TextStyle& labelStyle,
                           std::function<void()> onClick = {});

  // A white rounded rectangle (anti-aliased corners of `radius` pixels) as a
  // nine-slice sprite: tint it for panels, cards and buttons. Shared per radius.
  static Sprite RoundedRect(int radius);
};

}  // namespace engine
