/*
 * Walks the buttons under each root and collects the screen centres of those that match the name
 * and can be pressed. No match gives an empty list; several matches give one centre each, in root
 * order.
 */
#include "app/button_finder.h"

#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

using engine::Button;
using engine::RectTransform;

std::vector<engine::Vec2> ButtonFinder::Centres(const std::vector<std::unique_ptr<engine::GameObject>>& roots,
                                                std::string_view name) {
  std::vector<engine::Vec2> centres;
  for (const auto& root : roots) {
    std::vector<Button*> buttons;
    root->GetComponentsInChildren(buttons);  // active objects only
    for (const Button* button : buttons) {
      const engine::GameObject* object = button->gameObject();
      if (object->name() != name || !button->enabled() || !button->IsInteractable()) continue;
      // A match without a RectTransform has no place on the screen, so it is skipped.
      if (const auto* rect = object->GetComponent<RectTransform>()) centres.push_back(rect->screenRect().center());
    }
  }
  return centres;
}
