/*
 * Builds the whole library screen: the header with its level strip and buttons, the four tab
 * views, the footer, and the dialogs over them. The work is ordered by what each part needs from
 * the others: the header comes first and hands back unwired buttons and strip parts, the page row
 * and grids follow, and only then can the level counter and the buttons be connected. The
 * controller receives pointers to the parts as they are made. The root stays off until everything
 * is connected.
 */
#include "app/library_screen.h"

#include "app/daily_screen.h"
#include "app/footer.h"
#include "app/header_fit.h"
#include "app/level_display.h"
#include "app/library_reflow.h"
#include "app/page_row.h"
#include "app/privacy_panels.h"
#include "app/scroll_page.h"
#include "app/search_screen.h"
#include "app/settings_screen.h"
#include "app/stars_dialog.h"
#include "app/ui_kit.h"
#include "app/works_screen.h"
#include "library/challenger_content.h"
#include "library/content_container.h"
#include "library/library_search.h"
#include "library/main_controller.h"
#include "library/my_switcher_pages.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "services/sound.h"
#include "services/theme.h"

namespace theme = tessera::theme;
using namespace engine;

namespace {

// The header starts in its tall form, and HeaderFit changes it later if the window is wide. The
// title row's 160, the strip's 136 and the 30 below it make 326 of the header's 330 units.
constexpr float kHeaderHeight = HeaderFit::kTallHeader;
constexpr float kTitleRow = HeaderFit::kWideHeader;
constexpr float kStripHeight = HeaderFit::kStripHeight;
constexpr float kPageRowHeight = 124;
constexpr float kHeaderButton = 112;

// In page order, like the fields in GridField; the two lists have to be kept in step.
constexpr const char* kGridNames[MySwitcherPages::kPages] = {
    "ContentLayout",     "ContentLayoutNew", "ContentLayoutThree", "ContentLayoutFore",
    "ContentLayoutFive", "ContentLayoutSix", "ContentLayoutSeven", "ContentLayoutEight",
    "ContentLayoutNine", "ContentLayoutTen", "ContentLayoutEleven"};

// Gives the address of the controller's field for a page, so the caller can fill it in. `page` is
// not checked and must be from 0 to kPages - 1.
GridLayoutGroup** GridField(MainController& c, int page) {
  GridLayoutGroup** fields[MySwitcherPages::kPages] = {
      &c.catalogueParts.contentLayout,      &c.catalogueParts.contentLayoutNew,   &c.catalogueParts.contentLayoutThree,
      &c.catalogueParts.contentLayoutFore,  &c.catalogueParts.contentLayoutFive,  &c.catalogueParts.contentLayoutSix,
      &c.catalogueParts.contentLayoutSeven, &c.catalogueParts.contentLayoutEight, &c.catalogueParts.contentLayoutNine,
      &c.catalogueParts.contentLayoutTen,   &c.catalogueParts.contentLayoutEleven};
  return fields[page];
}

// Returns the strip's changing parts and passes the settings and search buttons out without
// handlers, because what they open is built later. Also fills in the header and strip that `fit`
// rearranges.
LevelDisplay::Strip BuildHeader(GameObject* root, MainController& c, GameObject*& settingsButton, Button*& searchButton,
                                HeaderFit& fit) {
  Image* band = UiBuilder::AddImage(
      root, "Header",
      UiLayout{.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, kHeaderHeight}},
      theme::kPrimary);
  GameObject* top = band->gameObject();
  Text* title = UiKit::Label(top, "Title",
                             UiLayout{.anchorMin = {0, 1},
                                      .anchorMax = {1, 1},
                                      .pivot = {0.5f, 1},
                                      .position = {0, -20},
                                      .size = {-2 * theme::kSpacingLarge, kTitleRow - 20}},
                             "Tessera", theme::kFontTitle, theme::kTextOnPrimary, true);
  title->SetAlignment(TextAnchor::MiddleLeft);

  MainController* controller = &c;
  // Centres the buttons on the title: (160 - 20 - 112) / 2 = 14 below the label's top, so 34 below
  // the header's.
  const float buttonY = -20 - (kTitleRow - 20 - kHeaderButton) / 2;
  const Color buttonFill = theme::kSurface.WithAlpha(0.18f);
  // Buttons stand 136 apart, a side plus a gap of 24, at 40, 176 and 312 from the right edge. The
  // leftmost ends at 424, within the 450 that HeaderFit leaves free on each side of a strip
  // centred in the title row.
  UiKit::IconButton(top, "StarsButton",
                    UiLayout::At({1, 1}, {kHeaderButton, kHeaderButton}, {-40 - kHeaderButton - 24, buttonY}),
                    theme::kIconStar, buttonFill, theme::kGold, [controller] { controller->SetStarsPanel(); });
  settingsButton =
      UiKit::IconButton(top, "SettingsButton", UiLayout::At({1, 1}, {kHeaderButton, kHeaderButton}, {-40, buttonY}),
                        theme::kIconSettings, buttonFill, theme::kTextOnPrimary, {})
          ->gameObject();
  searchButton =
      UiKit::IconButton(top, "searchBttn",
                        UiLayout::At({1, 1}, {kHeaderButton, kHeaderButton}, {-40 - 2 * (kHeaderButton + 24), buttonY}),
                        theme::kIconSearch, buttonFill, theme::kTextOnPrimary, {});

  // Spans the header less 40 on each side. HeaderFit sets the same offset and inset again when it
  // returns to the tall form, so change them in both places.
  Image* strip =
      UiBuilder::AddImage(top, "LevelStrip",
                          UiLayout{.anchorMin = {0, 0},
                                   .anchorMax = {1, 0},
                                   .pivot = {0.5f, 0},
                                   .position = {0, 30},
                                   .size = {-80, kStripHeight}},
                          UiBuilder::RoundedRect(static_cast<int>(kStripHeight / 2)), theme::kSurface.WithAlpha(0.16f));
  strip->raycastTarget = false;
  fit.header = band->rectTransform();
  fit.strip = strip->rectTransform();
  return LevelDisplay::BuildStrip(strip->gameObject());
}

// Covers the bonus page while it is locked.
GameObject* InFuturePanel(GameObject* view) {
  // Leaves the page row at the top uncovered, so the player can still move on to another page.
  Image* cover =
      UiBuilder::AddImage(view, "InFuturePanel", UiLayout::Stretch(0, 0, 0, kPageRowHeight), theme::kBackground);
  GameObject* card = UiKit::Card(cover->gameObject(), "Card", UiLayout::At({0.5f, 1}, {860, 600}, {0, -80}));
  Image* badge = UiBuilder::AddImage(card, "IconBack", UiLayout::At({0.5f, 1}, {160, 160}, {0, -60}),
                                     UiBuilder::RoundedRect(80), theme::kGold.WithAlpha(0.18f));
  badge->raycastTarget = false;
  UiKit::Icon(badge->gameObject(), "Lock", UiLayout::Centered({92, 92}), theme::kIconLock, theme::kBonusHighlighted);
  UiKit::Paragraph(card, "Title", 250, 90, "Bonus pictures", theme::kFontHeading, theme::kTextPrimary, true);
  UiKit::Paragraph(card, "Text", 350, 170,
                   "Reach level 3 to open this page. Every picture you finish brings you closer.", theme::kFontBody,
                   theme::kTextSecondary);
  cover->gameObject()->SetActive(false);
  return cover->gameObject();
}

// All the pages share one scroll view, whose content is one page's grid at a time. `row` is filled
// in for the caller, which needs the page row's switcher, lock and marker later.
GameObject* BuildLibraryView(GameObject* tabs, MainController& c, PageRow::Parts& row) {
  GameObject* view = UiBuilder::Child(tabs, "LibraryView", UiLayout::Stretch())->gameObject();
  row = PageRow::Build(view, kPageRowHeight);
  ScrollRect* scroll = ScrollPage::View(view, "LibraryScroll", kPageRowHeight);
  GameObject* pages = UiBuilder::Child(scroll->gameObject(), "Pages", UiLayout::Stretch())->gameObject();
  MySwitcherPages* switcher = row.switcher;
  switcher->libraryScrollView = scroll;
  for (int page = 0; page < MySwitcherPages::kPages; ++page) {
    GridLayoutGroup* grid = ScrollPage::Grid(pages, kGridNames[page]);
    *GridField(c, page) = grid;
    switcher->content[page] = grid->gameObject();
    if (page == MySwitcherPages::kChallengePage) grid->gameObject()->AddComponent<ChallengerContent>();
    // Only the first page starts shown, matching the grid given to the scroll view below.
    if (page != 0) grid->gameObject()->SetActive(false);
  }
  // This field is the grid of page 0, set through GridField in the loop, so the line has to come
  // after it.
  scroll->content = c.catalogueParts.contentLayout->gameObject()->GetComponent<RectTransform>();
  switcher->inFuturePanel = InFuturePanel(view);
  return view;
}

// Fetched tiles wait here until both images arrived: switched on so they
// run, but never drawn and never hit.
GameObject* DownloadHolder(GameObject* root) {
  GameObject* holder = UiBuilder::Child(root, "DownloadObjs", UiLayout::Centered({0, 0}))->gameObject();
  CanvasGroup* group = holder->AddComponent<CanvasGroup>();
  group->alpha = 0;
  group->interactable = false;
  group->blocksRaycasts = false;
  return holder;
}

}  // namespace

GameObject* LibraryScreen::Build(GameObject* canvas, MainController& c) {
  // Built switched off, so no component wakes before it is wired.
  RectTransform* rootRect = UiBuilder::Child(canvas, "LibraryScreen", UiLayout::Stretch());
  GameObject* root = rootRect->gameObject();
  root->SetActive(false);
  c.homeCanvas = rootRect;
  c.boardScreenParts.canvasOfHome = root;
  UiBuilder::AddImage(root, "Background", UiLayout::Stretch(), theme::kBackground);

  GameObject* settingsButton = nullptr;
  Button* searchButton = nullptr;
  // Its fields are filled in over the next few steps: the screen here, the header and strip in
  // BuildHeader, then the marks and the tabs. Its LateUpdate does nothing until the screen,
  // header, strip and tabs are all set.
  HeaderFit* fit = root->AddComponent<HeaderFit>();
  fit->screen = rootRect;
  const LevelDisplay::Strip strip = BuildHeader(root, c, settingsButton, searchButton, *fit);
  fit->marks = strip.playerImage->GetComponent<RectTransform>();
  // The area between footer and header that all four tab views fill. HeaderFit raises its top edge
  // when the header gets lower, so the views themselves need no change.
  fit->tabs = UiBuilder::Child(root, "Tabs", UiLayout::Stretch(0, theme::kFooterHeight, 0, kHeaderHeight));
  GameObject* tabs = fit->tabs->gameObject();
  PageRow::Parts row;
  c.footerParts.tabsView[0] = BuildLibraryView(tabs, c, row);
  LibrarySearch* search = SearchScreen::Build(c.footerParts.tabsView[0]);
  // Search lives inside the first tab's view, so that tab has to be brought up before search
  // opens. The handler keeps a reference to the controller, which has to outlive the button.
  searchButton->onClick.AddListener([&c, search] {
    Sound::PlayDefaultButton();
    if (c.footerParts.thisTab != 0) c.OnTabClick(0);
    search->Open();
  });
  c.footerParts.tabsView[1] = WorksScreen::BuildWorks(tabs, c);
  c.footerParts.tabsView[2] = DailyScreen::Build(tabs, c);
  c.footerParts.tabsView[3] = WorksScreen::BuildCreations(tabs, c);
  Footer::Build(root, c);
  c.catalogueParts.downloadObjsTr = DownloadHolder(root);

  // The grids' common parent is made inside BuildLibraryView and not returned, so it is reached
  // through the first grid.
  GameObject* pages = c.catalogueParts.contentLayout->gameObject()->parent();
  // Needs the strip from the header and the lock and marker from the page row, so it cannot come
  // earlier.
  row.switcher->contentContainer = LevelDisplay::Attach(pages, strip, root, row.bonusLock, row.bonusMarker);
  StarsDialog::Build(root, c, strip.amount, strip.percents);
  GameObject* settings = SettingsScreen::Build(root, c);
  // Wired only now, because the settings screen did not exist when the header was built.
  settingsButton->GetComponent<Button>()->onClick.AddListener([settings] {
    settings->SetActive(true);
    Sound::PlayDefaultButton();
  });
  PrivacyPanels::Build(root, c);
  // Must follow the building of all the tab views, since it looks for lists only once. It starts
  // at `tabs`, so lists in the dialogs under the root are not followed.
  LibraryReflow::Attach(tabs, c);

  // Nothing may be left unconnected by this point: from here on the components can wake.
  root->SetActive(true);
  return root;
}
