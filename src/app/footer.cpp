/*
 * Builds the footer bar and its row of tab buttons, and files each button's LowestButton in the
 * controller's footerParts.downButtons under its index. A table describes the tabs, and TabButton
 * turns one entry into an equal slice of the row with a hit area, an icon and a label. Both looks
 * of a tab are handed to its LowestButton, which also receives the press.
 */
#include "app/footer.h"

#include <string_view>

#include "app/ui_kit.h"
#include "library/lowest_button.h"
#include "library/main_controller.h"
#include "platform/scene/game_object.h"
#include "platform/storage/assets.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/theme.h"

namespace theme = tessera::theme;
using namespace engine;

namespace {

struct Tab {
  const char* name;
  const char* label;
  std::string_view icon;
  Color idle;
};

// The order here is the order on screen and the index into downButtons, so moving an entry changes
// that tab's number.
constexpr Tab kTabs[FooterParts::kTabs] = {
    {"LibraryTab", "Library", theme::kIconTabLibrary, theme::kTabIdle},
    {"WorksTab", "My works", theme::kIconTabWorks, theme::kTabIdle},
    {"DailyTab", "Daily", theme::kIconClock, theme::kTabIdle},
    {"CreateTab", "Create", theme::kIconTabCreations, theme::kTabIdle},
};

constexpr float kIconSide = 76;

LowestButton* TabButton(GameObject* row, int index) {
  const Tab& tab = kTabs[index];
  // Anchors are fractions of the row: with four tabs, index 2 spans 0.5 to 0.75 at any screen
  // width.
  const float width = 1.f / FooterParts::kTabs;
  RectTransform* cell = UiBuilder::Child(
      row, tab.name, UiLayout{.anchorMin = {width * index, 0}, .anchorMax = {width * (index + 1), 1}, .size = {0, 0}});
  GameObject* object = cell->gameObject();
  // Fully transparent, yet it still takes the press, so the whole slice responds and not just the
  // icon.
  Image* hit = UiBuilder::AddImage(object, "Hit", UiLayout::Stretch(), Color::Clear());
  Image* icon = UiBuilder::AddImage(object, "Icon", UiLayout::At({0.5f, 1}, {kIconSide, kIconSide}, {0, -28}),
                                    UiKit::TintedIcon(tab.icon, tab.idle));
  icon->raycastTarget = false;
  Text* label = UiKit::Label(object, "Label", UiLayout::At({0.5f, 0}, {260, 50}, {0, 26}), tab.label, theme::kFontSmall,
                             tab.idle, true);

  Button* button = object->AddComponent<Button>();
  button->targetGraphic = hit;
  LowestButton* lowest = object->AddComponent<LowestButton>();
  lowest->myImage = icon;
  lowest->myText = label;
  lowest->stateOn = UiKit::TintedIcon(tab.icon, theme::kTabSelected);
  lowest->stateOff = UiKit::TintedIcon(tab.icon, tab.idle);
  lowest->colorBttnOn = theme::kTabSelected;
  lowest->colorBttnOff = tab.idle;
  // The listener's pointer stays good because both components sit on the same object.
  button->onClick.AddListener([lowest] { lowest->OnClick(); });
  return lowest;
}

}  // namespace

GameObject* Footer::Build(GameObject* parent, MainController& c) {
  GameObject* footer =
      UiBuilder::Child(
          parent, "Footer",
          UiLayout{.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .size = {0, theme::kFooterHeight}})
          ->gameObject();
  // Added before the bar so it is drawn beneath it; the negative inset lets it reach 28 units past
  // the footer.
  UiBuilder::AddImage(footer, "Shadow", UiLayout::Stretch(0, 0, 0, -28),
                      Assets::LoadSprite(theme::kShadowImage, theme::kShadowSlice), theme::kShadow)
      ->raycastTarget = false;
  UiBuilder::AddImage(footer, "Bar", UiLayout::Stretch(), theme::kSurface);
  GameObject* row = UiBuilder::Child(footer, "Buttons", UiLayout::Stretch())->gameObject();
  for (int i = 0; i < FooterParts::kTabs; ++i) c.footerParts.downButtons[i] = TabButton(row, i);
  return footer;
}
