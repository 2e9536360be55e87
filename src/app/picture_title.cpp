/*
 * Refreshes the label each time the component is enabled, so `libObjName` must be set before that.
 */
#include "app/picture_title.h"

#include "platform/ui/text.h"
#include "services/picture_titles.h"
#include "services/state_of_game.h"

std::string PictureTitle::Readable(const std::string& name) { return PictureTitles::For(name); }

void PictureTitle::OnEnable() {
  if (text) text->SetText(Readable(StateOfGame::libObjName));
}
