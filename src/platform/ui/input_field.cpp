/*
 * Edits one line of UTF-8 text for the field that the shared focus pointer names. Each frame that
 * field applies an erase, then the typed input, to a copy and hands it to SetText, which filters
 * and stores it, refreshes the display and then tells the listeners. Focus and Blur switch the
 * engine's text input along with the pointer.
 */
#include "platform/ui/input_field.h"

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

namespace engine {

namespace {

constexpr const char* kCaret = "|";

bool ContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The typed text without control characters, whole characters only, up to `room` bytes.
std::string Typed(const std::string& typed, size_t room) {
  std::string kept;
  for (size_t i = 0; i < typed.size();) {
    size_t length = 1;
    while (i + length < typed.size() && ContinuationByte(typed[i + length])) ++length;
    const unsigned char first = static_cast<unsigned char>(typed[i]);
    const bool control = first < 0x20 || first == 0x7F;
    if (!control && !ContinuationByte(typed[i])) {
      // Stops at the first character that does not fit: with room 2, "a" and a two-byte "é" keep
      // only "a".
      if (kept.size() + length > room) break;
      kept.append(typed, i, length);
    }
    i += length;
  }
  return kept;
}

}  // namespace

void InputField::SetText(std::string text) {
  text = Typed(text, maxBytes);
  if (text == text_) return;
  text_ = std::move(text);
  Show();
  onValueChanged.Invoke(text_);
}

void InputField::Focus() {
  if (focused_ == this) return;
  // Must run before the pointer moves, since Blur ignores a field that is not focused.
  if (focused_) focused_->Blur();
  focused_ = this;
  Input::StartTextInput();
  Show();
}

void InputField::Blur() {
  if (focused_ != this) return;
  focused_ = nullptr;
  Input::StopTextInput();
  Show();
}

void InputField::OnPointerClick(PointerEventData&) { Focus(); }

void InputField::OnEnable() { Show(); }
void InputField::OnDisable() { Blur(); }
void InputField::OnDestroy() {
  if (focused_ == this) focused_ = nullptr;
}

void InputField::Update() {
  if (!isFocused()) return;
  std::string text = text_;
  if (Input::GetKeyDown(Key::Erase) && !text.empty()) {
    size_t end = text.size() - 1;
    while (end > 0 && ContinuationByte(text[end])) --end;
    text.erase(end);
  }
  const std::string& typed = Input::inputString();
  // The min keeps the unsigned subtraction from wrapping to a huge room when maxBytes was lowered
  // below the current length.
  if (!typed.empty()) text += Typed(typed, maxBytes - std::min(maxBytes, text.size()));
  SetText(std::move(text));
}

void InputField::Show() {
  if (textComponent) textComponent->SetText(isFocused() ? text_ + kCaret : text_);
  if (placeholder) placeholder->gameObject()->SetActive(text_.empty() && !isFocused());
}

}  // namespace engine
