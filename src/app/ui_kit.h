#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/rendering/sprite.h"
#include "platform/ui/ui_builder.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The game's recurring pieces of UI in the visual kit: cards with a soft
// shadow, pill buttons with an optional icon, round icon buttons, overlays.
class UiKit {
 public:
  // A white rounded card over its soft shadow; content goes in the returned object.
  static engine::GameObject* Card(engine::GameObject* parent, const std::string& name, const engine::UiLayout& layout);
  // A full-screen dimming layer that swallows taps.
  static engine::GameObject* Overlay(engine::GameObject* parent, const std::string& name);
  static engine::Button* PillButton(engine::GameObject* parent, const std::string& name, const engine::UiLayout& layout,
                                    const std::string& label, std::string_view icon, engine::Color fill,
                                    engine::Color ink, std::function<void()> onClick);
  static engine::Button* IconButton(engine::GameObject* parent, const std::string& name, const engine::UiLayout& layout,
                                    std::string_view icon, engine::Color fill, engine::Color ink,
                                    std::function<void()> onClick);
  static engine::Text* Label(engine::GameObject* parent, const std::string& name, const engine::UiLayout& layout,
                             const std::string& text, float size, engine::Color color, bool bold = false);
  static engine::Image* Icon(engine::GameObject* parent, const std::string& name, const engine::UiLayout& layout,
                             std::string_view icon, engine::Color tint);
  // A white icon recoloured once, for controls that swap icons by state.
  static engine::Sprite TintedIcon(std::string_view icon, engine::Color tint);
  // A panel's pieces: a centred card of `size` over a dimming overlay, hidden.
  // Returns the card; the panel is its parent.
  static constexpr const char* kDialogTag = "Dialog";
  static engine::GameObject* Dialog(engine::GameObject* parent, const std::string& name, engine::Vec2 size);
  // A line of wrapped text inside a card, from the card's top.
  static engine::Text* Paragraph(engine::GameObject* card, const std::string& name, float top, float height,
                                 const std::string& text, float size, engine::Color color, bool bold = false);
};
