#include "app/works_screen.h"

#include <string_view>

#include "app/creator_screen.h"
#include "app/scroll_page.h"
#include "app/ui_kit.h"
#include "library/main_controller.h"
#include "platform/scene/game_object.h"
#include "platform/storage/assets.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "services/theme.h"

namespace theme = tessera::theme;
using namespace engine;

namespace {

constexpr float kHeadingHeight = 130;
constexpr float kCellMargin = 12;  // as the tiles keep in their cells

GameObject* View(GameObject* parent, const char* name) {
  GameObject* view = UiBuilder::Child(parent, name, UiLayout::Stretch())->gameObject();
  view->SetActive(false);
  return view;
}

void Heading(GameObject* view, const char* title, const char* caption) {
  Text* heading = UiKit::Label(view, "Heading",
                               UiLayout{.anchorMin = {0, 1},
                                        .anchorMax = {1, 1},
                                        .pivot = {0.5f, 1},
                                        .position = {0, -20},
                                        .size = {-2 * theme::kSpacingLarge, 64}},
                               title, theme::kFontHeading, theme::kTextPrimary, true);
  heading->SetAlignment(TextAnchor::MiddleLeft);
  Text* under = UiKit::Label(view, "Caption",
                             UiLayout{.anchorMin = {0, 1},
                                      .anchorMax = {1, 1},
                                      .pivot = {0.5f, 1},
                                      .position = {0, -84},
                                      .size = {-2 * theme::kSpacingLarge, 40}},
                             caption, theme::kFontSmall, theme::kTextSecondary);
  under->SetAlignment(TextAnchor::MiddleLeft);
}

GridLayoutGroup* ScrollingGrid(GameObject* view, const char* name) {
  ScrollRect* scroll = ScrollPage::View(view, "Scroll", kHeadingHeight);
  GridLayoutGroup* grid = ScrollPage::Grid(scroll->gameObject(), name);
  scroll->content = grid->gameObject()->GetComponent<RectTransform>();
  return grid;
}

// A card in the middle of the view for an empty list.
GameObject* Notice(GameObject* view, std::string_view icon, const char* title, const char* text) {
  GameObject* card = UiKit::Card(view, "NoJobs", UiLayout::Centered({820, 520}, {0, 60}));
  Image* badge = UiBuilder::AddImage(card, "IconBack", UiLayout::At({0.5f, 1}, {160, 160}, {0, -56}),
                                     UiBuilder::RoundedRect(80), theme::kPrimary.WithAlpha(0.12f));
  badge->raycastTarget = false;
  UiKit::Icon(badge->gameObject(), "Icon", UiLayout::Centered({96, 96}), icon, theme::kPrimary);
  UiKit::Paragraph(card, "Title", 240, 80, title, theme::kFontHeading, theme::kTextPrimary, true);
  UiKit::Paragraph(card, "Text", 330, 130, text, theme::kFontBody, theme::kTextSecondary);
  card->SetActive(false);
  return card;
}

// The first cell of the creations grid: a tile with a plus that starts the creator.
void CreatorCell(GridLayoutGroup* grid, MainController& c) {
  GameObject* cell = UiBuilder::Child(grid->gameObject(), "makeButton", UiLayout::Centered({0, 0}))->gameObject();
  Image* face = UiBuilder::AddImage(cell, "Card", UiLayout::Stretch(kCellMargin, kCellMargin, kCellMargin, kCellMargin),
                                    Assets::LoadSprite(theme::kTileImage, theme::kTileSlice), theme::kPrimary);
  Image* disc = UiBuilder::AddImage(face->gameObject(), "Disc",
                                    UiLayout{.anchorMin = {0.5f, 0.6f}, .anchorMax = {0.5f, 0.6f}, .size = {120, 120}},
                                    UiBuilder::RoundedRect(60), theme::kSurface.WithAlpha(0.2f));
  disc->raycastTarget = false;
  UiKit::Icon(disc->gameObject(), "Plus", UiLayout::Centered({64, 64}), theme::kIconPlus, theme::kTextOnPrimary);
  UiKit::Label(face->gameObject(), "Label", UiLayout{.anchorMin = {0, 0.1f}, .anchorMax = {1, 0.36f}, .size = {-24, 0}},
               "From a photo", theme::kFontCaption, theme::kTextOnPrimary, true);
  Button* button = cell->AddComponent<Button>();
  button->targetGraphic = face;
  MainController* controller = &c;
  button->onClick.AddListener([controller] { controller->OnMakeButtonClick(); });
}

}  // namespace

GameObject* WorksScreen::BuildWorks(GameObject* parent, MainController& c) {
  GameObject* view = View(parent, "WorksView");
  Heading(view, "My works", "Every picture you have started");
  c.myJobGridLayout = ScrollingGrid(view, "MyJobGrid");
  c.noJobs = Notice(view, theme::kIconTabWorks, "No works yet", "Pictures you start painting are kept here.");
  return view;
}

GameObject* WorksScreen::BuildCreations(GameObject* parent, MainController& c) {
  GameObject* view = View(parent, "CreationsView");
  GameObject* list = UiBuilder::Child(view, "CreateListObjs", UiLayout::Stretch())->gameObject();
  Heading(list, "My creations", "Pictures you made from your photos");
  c.createTabGridLayout = ScrollingGrid(list, "CreateGrid");
  CreatorCell(c.createTabGridLayout, c);
  c.createListObjs = list;
  c.makeScreen = CreatorScreen::Build(view, c);
  return view;
}
