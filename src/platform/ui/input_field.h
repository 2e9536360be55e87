#pragma once
#include <string>

#include "platform/scene/component.h"
#include "platform/ui/pointer_event.h"

namespace engine {

class Text;

// A one-line text field. A click (or Focus) gives it the typing: the
// engine's text input is switched on, and each frame's typed text is added
// and Backspace takes the last character off. One field has the focus at a
// time; it loses it when told, when another takes it or when switched off.
class InputField : public Component, public IPointerClickHandler {
 public:
  Text* textComponent = nullptr;  // shows the text, and a caret while focused
  Text* placeholder = nullptr;    // shown while the text is empty
  size_t maxBytes = 64;           // longer typing is dropped, never a character cut in two
  UiEvent<const std::string&> onValueChanged;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  void Focus();
  void Blur();
  bool isFocused() const { return focused_ == this; }
  static InputField* focused() { return focused_; }

  void OnPointerClick(PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Show();

  std::string text_;
  static inline InputField* focused_ = nullptr;
};

}  // namespace engine
