/*
 * Copies the texts and whitens the marks once per enabling, so an open panel does not follow later
 * changes.
 */
#include "library/stars_panel.h"

#include "library/content_container.h"
#include "platform/ui/text.h"

void StarsPanel::OnEnable() {
  if (level && dynamicLevel) level->SetText(dynamicLevel->text());
  if (percents && dynamicPercents) percents->SetText(dynamicPercents->text());
  ContentContainer::WhitenMarks(playerIm, ContentContainer::StoredLevel());
}
