/*
 * Builds the library's search view and wires its parts to a LibrarySearch component. The component
 * sits on the library view itself, not on the SearchView layer, so it stays in place while that
 * layer is inactive. The layer stacks downwards from the top: the field with the close button at
 * its right, the result line, then the scrolled grid. Build fills in the component's pointers to
 * these parts and hides the layer as its last step, so opening it is left to LibrarySearch.
 */
#include "app/search_screen.h"

#include "app/scroll_page.h"
#include "app/ui_kit.h"
#include "library/library_search.h"
#include "platform/scene/game_object.h"
#include "platform/storage/assets.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "services/sound.h"
#include "services/theme.h"

namespace theme = tessera::theme;
using namespace engine;

namespace {

constexpr float kBarHeight = 112;
constexpr float kTop = 24;
constexpr float kLineHeight = 64;
// Comes to 24 + 112 + 64 + 16 = 216. The result line starts 8 under the bar, at 144, and ends at
// 208, so 8 more are left before the grid.
constexpr float kResultsTop = kTop + kBarHeight + kLineHeight + 16;

InputField* Field(GameObject* view) {
  // Width kept free at the right for the close button, which is as wide as the bar is high, plus
  // one gap. The size below is relative to the stretched anchors, so subtracting this moves only
  // the field's right edge; the left one stays at kSpacingLarge.
  const float closeRoom = kBarHeight + theme::kSpacing;
  Image* face = UiBuilder::AddImage(view, "searchField",
                                    UiLayout{.anchorMin = {0, 1},
                                             .anchorMax = {1, 1},
                                             .pivot = {0, 1},
                                             .position = {theme::kSpacingLarge, -kTop},
                                             .size = {-2 * theme::kSpacingLarge - closeRoom, kBarHeight}},
                                    Assets::LoadSprite(theme::kPillImage, theme::kPillSlice), theme::kSurface);
  // Scales the sliced border to half the bar's height (56 of 112), so the two borders meet and the
  // ends are fully round. A change of kBarHeight carries through here.
  face->SetBorderScale(kBarHeight / (2 * theme::kPillSlice));
  GameObject* object = face->gameObject();
  UiKit::Icon(object, "Icon", UiLayout::At({0, 0.5f}, {60, 60}, {36, 0}), theme::kIconSearch, theme::kTextSecondary);
  Text* typed =
      UiKit::Label(object, "Text", UiLayout::Stretch(120, 0, 40, 0), "", theme::kFontBody, theme::kTextPrimary);
  typed->SetAlignment(TextAnchor::MiddleLeft);
  Text* hint = UiKit::Label(object, "Placeholder", UiLayout::Stretch(120, 0, 40, 0), "Search pictures",
                            theme::kFontBody, theme::kTextSecondary);
  hint->SetAlignment(TextAnchor::MiddleLeft);
  // A button too, so a tap (or a script's press) gives it the typing.
  Button* button = object->AddComponent<Button>();
  button->targetGraphic = face;
  // A scale of 1 keeps the field from shrinking under a press, as a button otherwise may.
  button->pressedScale = 1;
  InputField* field = object->AddComponent<InputField>();
  field->textComponent = typed;
  field->placeholder = hint;
  return field;
}

}  // namespace

LibrarySearch* SearchScreen::Build(GameObject* libraryView) {
  LibrarySearch* search = libraryView->AddComponent<LibrarySearch>();
  Image* back = UiBuilder::AddImage(libraryView, "SearchView", UiLayout::Stretch(), theme::kBackground);
  GameObject* view = back->gameObject();
  search->searchView = view;
  search->searchField = Field(view);
  UiKit::IconButton(view, "searchCloseBttn",
                    UiLayout::At({1, 1}, {kBarHeight, kBarHeight}, {-theme::kSpacingLarge, -kTop}), theme::kIconClose,
                    theme::kSurfaceAlt, theme::kTextPrimary, [search] {
                      search->Close();
                      Sound::PlayDefaultButton();
                    });
  search->resultLine = UiKit::Label(view, "SearchLine",
                                    UiLayout{.anchorMin = {0, 1},
                                             .anchorMax = {1, 1},
                                             .pivot = {0.5f, 1},
                                             .position = {0, -kTop - kBarHeight - 8},
                                             .size = {-2 * theme::kSpacingLarge - 24, kLineHeight}},
                                    "", theme::kFontCaption, theme::kTextSecondary);
  search->resultLine->SetAlignment(TextAnchor::MiddleLeft);
  ScrollRect* scroll = ScrollPage::View(view, "SearchScroll", kResultsTop);
  search->results = ScrollPage::Grid(scroll->gameObject(), "SearchResults");
  // The grid was created under the scroll object, but the scroll moves only what `content` points
  // to, so it has to be named here.
  scroll->content = search->results->gameObject()->GetComponent<RectTransform>();
  view->SetActive(false);
  return search;
}
