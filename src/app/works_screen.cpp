/*
 * Builds the object trees behind two footer pages, one listing started pictures and one listing
 * pictures made from photos. Both builders begin with a hidden full-size view, put a heading and a
 * scrolling grid in it, and return the view to the caller. The grids and the other parts needed
 * later are left in the controller's footerParts, which is how the controller reaches them after
 * the build. No picture tiles are made here. Within a builder the grid has to exist before the
 * filter or the creator cell that is tied to it.
 */
#include "app/works_screen.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "app/creator_screen.h"
#include "app/scroll_page.h"
#include "app/ui_kit.h"
#include "library/main_controller.h"
#include "library/works_filter.h"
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

// Room kept above the scroll area. The title spans 20 to 84 units from the top and the caption 84
// to 124, so 6 units stay free; moving either line means checking this number too.
constexpr float kHeadingHeight = 130;
constexpr float kCellMargin = 12;  // as the tiles keep in their cells

// The view starts inactive, so building a page doesn't show it; the caller gets it hidden and
// decides when to activate it.
GameObject* View(GameObject* parent, const char* name) {
  GameObject* view = UiBuilder::Child(parent, name, UiLayout::Stretch())->gameObject();
  view->SetActive(false);
  return view;
}

void Heading(GameObject* view, const char* title, const char* caption) {
  // The anchors stretch across the parent, so the width is relative to it: a negative size of
  // twice the spacing leaves one spacing free on the left and on the right.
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

// The grid is made inside the scroll object and then set as its content, since the scroll view
// moves only the rectangle it is given there.
GridLayoutGroup* ScrollingGrid(GameObject* view, const char* name) {
  ScrollRect* scroll = ScrollPage::View(view, "Scroll", kHeadingHeight);
  GridLayoutGroup* grid = ScrollPage::Grid(scroll->gameObject(), name);
  scroll->content = grid->gameObject()->GetComponent<RectTransform>();
  return grid;
}

// A card in the middle of the view for an empty list.
GameObject* Notice(GameObject* view, std::string_view icon, const char* title, const char* text) {
  GameObject* card = UiKit::Card(view, "NoJobs", UiLayout::Centered({820, 520}, {0, 60}));
  // A corner radius of 80 on a 160 square makes the badge a circle; change the two together.
  Image* badge = UiBuilder::AddImage(card, "IconBack", UiLayout::At({0.5f, 1}, {160, 160}, {0, -56}),
                                     UiBuilder::RoundedRect(80), theme::kPrimary.WithAlpha(0.12f));
  badge->raycastTarget = false;
  UiKit::Icon(badge->gameObject(), "Icon", UiLayout::Centered({96, 96}), icon, theme::kPrimary);
  UiKit::Paragraph(card, "Title", 240, 80, title, theme::kFontHeading, theme::kTextPrimary, true);
  UiKit::Paragraph(card, "Text", 330, 130, text, theme::kFontBody, theme::kTextSecondary);
  // Hidden from the start, so the notice doesn't flash up before the works list has been looked
  // at.
  card->SetActive(false);
  return card;
}

// The first cell of the creations grid: a tile with a plus that starts the creator.
void CreatorCell(GridLayoutGroup* grid, MainController& c) {
  // Created with no size of its own, because the grid lays out its children and gives them the
  // cell size. The visible face is a child inset by the margin, which keeps this cell's gap equal
  // to that of the picture tiles.
  GameObject* cell = UiBuilder::Child(grid->gameObject(), "makeButton", UiLayout::Centered({0, 0}))->gameObject();
  Image* face = UiBuilder::AddImage(cell, "Card", UiLayout::Stretch(kCellMargin, kCellMargin, kCellMargin, kCellMargin),
                                    Assets::LoadSprite(theme::kTileImage, theme::kTileSlice), theme::kPrimary);
  Image* disc = UiBuilder::AddImage(face->gameObject(), "Disc",
                                    UiLayout{.anchorMin = {0.5f, 0.6f}, .anchorMax = {0.5f, 0.6f}, .size = {120, 120}},
                                    UiBuilder::RoundedRect(60), theme::kSurface.WithAlpha(0.2f));
  // The disc is decoration over the face and must not catch the pointer, so that a press lands on
  // the face, the button's target graphic.
  disc->raycastTarget = false;
  UiKit::Icon(disc->gameObject(), "Plus", UiLayout::Centered({64, 64}), theme::kIconPlus, theme::kTextOnPrimary);
  UiKit::Label(face->gameObject(), "Label", UiLayout{.anchorMin = {0, 0.1f}, .anchorMax = {1, 0.36f}, .size = {-24, 0}},
               "From a photo", theme::kFontCaption, theme::kTextOnPrimary, true);
  Button* button = cell->AddComponent<Button>();
  button->targetGraphic = face;
  // The listener keeps a plain pointer to the controller, so the controller must outlive this
  // button.
  MainController* controller = &c;
  button->onClick.AddListener([controller] { controller->OnMakeButtonClick(); });
}

// All / In progress / Finished, a row of pills at the right of the heading.
void FilterRow(GameObject* view, WorksFilter* filter) {
  constexpr float kHeight = 64;
  constexpr float kGap = 12;
  struct Choice {
    const char* name;
    const char* label;
    float width;
  };
  const std::array<Choice, 3> choices{
      {{"FilterAll", "All", 120}, {"FilterInProgress", "In progress", 250}, {"FilterFinished", "Finished", 210}}};
  // Placed from the right edge inwards, so the last choice comes first. With S for the large
  // spacing, Finished ends at -S, In progress at -S - 222 (210 + 12) and All at -S - 484 (another
  // 250 + 12). A longer label needs only a new width here; the pills to its left move along.
  float right = -theme::kSpacingLarge;
  for (int i = 2; i >= 0; --i) {
    const auto& [name, label, width] = choices[i];
    Image* face = UiBuilder::AddImage(view, name, UiLayout::At({1, 1}, {width, kHeight}, {right, -20}),
                                      Assets::LoadSprite(theme::kPillImage, theme::kPillSlice), theme::kSurfaceAlt);
    // Scales the sprite's border to half the pill's height: kPillSlice * 64 / (2 * kPillSlice) =
    // 32, so the ends are full half circles whatever the slice is.
    face->SetBorderScale(kHeight / (2 * theme::kPillSlice));
    Button* button = face->gameObject()->AddComponent<Button>();
    button->targetGraphic = face;
    Text* text = UiKit::Label(face->gameObject(), "Label", UiLayout::Stretch(), label, theme::kFontSmall,
                              theme::kTextPrimary, true);
    // The slot is the index in choices, not the order of creation: 0 is All, 1 In progress, 2
    // Finished. Reordering choices changes which filter slot a pill fills.
    filter->buttons[i] = button;
    filter->labels[i] = text;
    right -= width + kGap;
  }
}

}  // namespace

GameObject* WorksScreen::BuildWorks(GameObject* parent, MainController& c) {
  GameObject* view = View(parent, "WorksView");
  Heading(view, "My works", "Every picture you have started");
  c.footerParts.myJobGridLayout = ScrollingGrid(view, "MyJobGrid");
  c.footerParts.noJobs =
      Notice(view, theme::kIconTabWorks, "No works yet", "Pictures you start painting are kept here.");
  WorksFilter* filter = view->AddComponent<WorksFilter>();
  // The filter works on the same grid the controller holds, so this must follow the line that
  // stores it.
  filter->grid = c.footerParts.myJobGridLayout;
  FilterRow(view, filter);
  filter->emptyLine = UiKit::Label(view, "NoneFiltered", UiLayout::Centered({900, 80}, {0, 120}), "", theme::kFontBody,
                                   theme::kTextSecondary);
  filter->emptyLine->gameObject()->SetActive(false);
  return view;
}

GameObject* WorksScreen::BuildCreations(GameObject* parent, MainController& c) {
  GameObject* view = View(parent, "CreationsView");
  // The heading and grid sit under their own object instead of directly in the view, so the list
  // can be hidden while the creator, built beside it below, stays visible.
  GameObject* list = UiBuilder::Child(view, "CreateListObjs", UiLayout::Stretch())->gameObject();
  Heading(list, "My creations", "Pictures you made from your photos");
  c.footerParts.createTabGridLayout = ScrollingGrid(list, "CreateGrid");
  // Added straight after the grid is made, while it is still empty, which is what puts this cell
  // first.
  CreatorCell(c.footerParts.createTabGridLayout, c);
  c.footerParts.createListObjs = list;
  c.footerParts.makeScreen = CreatorScreen::Build(view, c);
  return view;
}
