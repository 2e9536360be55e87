#include "app/picture_title.h"

#include <cctype>

#include "platform/ui/text.h"
#include "services/state_of_game.h"

std::string PictureTitle::Readable(const std::string& name) {
  std::string words = name;
  for (char& c : words) {
    if (c == '_' || c == '-') c = ' ';
  }
  if (!words.empty()) words[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(words[0])));
  return words;
}

void PictureTitle::OnEnable() {
  if (text) text->SetText(Readable(StateOfGame::libObjName));
}
