/*
 * Checks the palette bar from layout to selection: how colours are spread over pages, how finished
 * numbers look and refuse presses, and how the marker follows the selected button. Each test loads
 * colours through the fixture, then calls the bar directly or clicks at a button's centre. Results
 * are compared with the bar's own objects and with the selection in StateOfGame. The marker is one
 * object that moves from button to button, so several tests check its parent as well as its
 * visibility.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "palette_fixture.h"

namespace controls_test {
namespace {

// One strip width with the numbers expected on each page, listed from left to right.
struct LayoutCase {
  float width;
  int columns;
  int colours;
  int pages;
  std::vector<std::vector<int>> numbersByPage;
};

class PaletteLayoutTest : public PaletteTest, public ::testing::WithParamInterface<LayoutCase> {};

// Pages of one row each, numbered on from page to page; the last may be short.
TEST_P(PaletteLayoutTest, PagesHoldOneRowOfSquareButtonsEach) {
  const LayoutCase& c = GetParam();
  const BotInformation layout = Layout(c.width, c.columns, c.pages);
  Load(Colours(c.colours), layout);

  const std::vector<GameObject*> pages = Pages();
  ASSERT_EQ(pages.size(), c.numbersByPage.size());
  EXPECT_FLOAT_EQ(scroll_->content->rect().width, c.width * c.pages);
  for (size_t p = 0; p < pages.size(); ++p) {
    const Rect pageRect = pages[p]->GetComponent<RectTransform>()->canvasRect();
    // Pages lie side by side at whole strip widths: at 1080 the second page starts 1080 units from
    // the content's left edge.
    EXPECT_NEAR(pageRect.x - scroll_->content->canvasRect().x, c.width * p, 1e-3f);
    std::vector<int> numbers;
    for (const auto& child : pages[p]->children()) {
      auto* button = child->GetComponent<ButtonId>();
      // Added before the position check below, so size() - 1 there is this button's index: the
      // third button is expected at 2 cells from the page's edge.
      numbers.push_back(button->iD);
      const Rect r = child->GetComponent<RectTransform>()->canvasRect();
      EXPECT_NEAR(r.width, layout.botCellSize, 1e-3f);
      EXPECT_NEAR(r.height, layout.botCellSize, 1e-3f);
      // Left to right from the page's left edge.
      EXPECT_NEAR(r.x - pageRect.x, layout.botCellSize * (numbers.size() - 1), 1e-2f);
    }
    EXPECT_EQ(numbers, c.numbersByPage[p]);
  }
  EXPECT_EQ(static_cast<int>(bar_->numMyButtons.size()), c.colours);
  EXPECT_EQ(scroll_->screens, c.pages);
  EXPECT_EQ(scroll_->index, 0);
}

// The second and third cases have one colour more than a row holds, which puts a single button on
// a second page.
INSTANTIATE_TEST_SUITE_P(Widths, PaletteLayoutTest,
                         ::testing::Values(LayoutCase{1080, 7, 7, 1, {{1, 2, 3, 4, 5, 6, 7}}},
                                           LayoutCase{1080, 7, 8, 2, {{1, 2, 3, 4, 5, 6, 7}, {8}}},
                                           LayoutCase{1440, 9, 10, 2, {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {10}}}));

TEST_F(PaletteTest, ButtonsShowTheirNumberAndColour) {
  Load(Colours(8), Layout(1080, 7, 2));
  for (int number : {1, 2, 8}) {
    ButtonId* b = ButtonNumber(number);
    EXPECT_EQ(b->textId->text(), std::to_string(number));
    EXPECT_EQ(b->image->color(), Colours(8)[number - 1]);
    EXPECT_EQ(b->botB, bar_);
  }
}

TEST_F(PaletteTest, NumbersBuiltCompleteShowACheckMarkAndCannotBePressed) {
  // Number 1 is selected and stays unfinished, so the refused press further down has a selection
  // to leave unchanged.
  Load(Colours(7), Layout(1080, 7, 1), 1, {2, 5});

  for (int number = 1; number <= 7; ++number) {
    ButtonId* b = ButtonNumber(number);
    const bool done = number == 2 || number == 5;
    SCOPED_TRACE(number);
    EXPECT_EQ(b->doneIs, done);
    EXPECT_EQ(b->button->interactable(), !done);
    EXPECT_EQ(b->textId->gameObject()->activeSelf(), !done);
    EXPECT_EQ(b->image_checked->gameObject()->activeSelf(), done);
    // Reading a number that never fired inserts a zero, so unfinished buttons compare as 0.
    EXPECT_EQ(doneAnimations_[number], done ? 1 : 0);
  }
  // The mark is 0.38 of the button wide and keeps its own proportions.
  const Rect mark = ButtonNumber(2)->image_checked->rectTransform()->rect();
  // 0.38 × 154.29 is about 58.6 wide, and the 64 × 48 template then gives about 44 high.
  EXPECT_NEAR(mark.width, 0.38f * 1080 / 7, 1e-3f);
  EXPECT_NEAR(mark.height, mark.width * 48 / 64, 1e-3f);
  // Navy is dark, lemon light: the mark is white or black like the numbers.
  EXPECT_EQ(ButtonNumber(5)->image_checked->color(), Color::White());
  EXPECT_EQ(ButtonNumber(2)->image_checked->color(), Color::Black());

  // The finished button ignores its press and 1 stays selected; the press on 3 then shows that
  // clicks do reach the bar.
  Click(CentreOf(ButtonNumber(2)->gameObject()));
  EXPECT_EQ(StateOfGame::selectId, 1);
  Click(CentreOf(ButtonNumber(3)->gameObject()));
  EXPECT_EQ(StateOfGame::selectId, 3);
}

// The number is loaded unfinished, so the count of 1 comes from DrawingDone alone and not from
// building the button.
TEST_F(PaletteTest, ANumberFinishedInPlayTurnsDoneOnce) {
  Load(Colours(7), Layout(1080, 7, 1), 4);
  ButtonNumber(4)->DrawingDone();
  Frame();
  EXPECT_FALSE(ButtonNumber(4)->button->interactable());
  EXPECT_TRUE(ButtonNumber(4)->image_checked->gameObject()->activeSelf());
  EXPECT_EQ(doneAnimations_[4], 1);
}

TEST_F(PaletteTest, OpeningWithASelectionFramesThatButton) {
  std::vector<Color> colours = Colours(8);
  // A colour no other button has, because navy would also match numbers 1, 5 and 7 and could hide
  // a wrong choice.
  colours[2] = Color{0.8f, 0.2f, 0.3f, 1};
  Load(colours, Layout(1080, 7, 2), 3);

  EXPECT_EQ(StateOfGame::selectId, 3);
  EXPECT_EQ(StateOfGame::selectCol, colours[2]);
  ASSERT_TRUE(Marker()->activeSelf());
  // As a child of the button, the marker moves along with it when the strip scrolls.
  EXPECT_EQ(Marker()->parent(), ButtonNumber(3)->gameObject());
  const Rect marker = bar_->myScelection->rectTransform()->canvasRect();
  const Rect button = ButtonNumber(3)->gameObject()->GetComponent<RectTransform>()->canvasRect();
  EXPECT_NEAR(marker.center().x, button.center().x, 1e-3f);
  EXPECT_NEAR(marker.center().y, button.center().y, 1e-3f);
  EXPECT_NEAR(marker.width, 1080.f / 7, 1e-3f);
}

TEST_F(PaletteTest, WithoutASelectionTheMarkerStaysHidden) {
  // Shown first, so that a hidden marker can only result from the bar becoming active again.
  Marker()->SetActive(true);
  bar_->gameObject()->SetActive(false);
  bar_->gameObject()->SetActive(true);  // becoming active hides it
  // With every number finished and none selected, loading must not bring the marker back.
  Load(Colours(7), Layout(1080, 7, 1), -1, {1, 2, 3, 4, 5, 6, 7});
  EXPECT_FALSE(Marker()->activeSelf());
}

// A swatch colour with the marker and number colours expected on it.
struct ShadeCase {
  const char* name;
  Color colour;
  Color marker;
  Color number;
};

class PaletteShadeTest : public PaletteTest, public ::testing::WithParamInterface<ShadeCase> {};

// Grey level 0.299 r + 0.587 g + 0.114 b below 0.5 is dark.
TEST_P(PaletteShadeTest, MarkerAndNumberContrastWithTheSwatch) {
  const ShadeCase& c = GetParam();
  std::vector<Color> colours = Colours(7);
  colours[5] = c.colour;
  // Number 1 is selected at first, so the click on 6 has to change the selection and move the
  // marker.
  Load(colours, Layout(1080, 7, 1), 1);

  Click(CentreOf(ButtonNumber(6)->gameObject()));
  EXPECT_EQ(StateOfGame::selectId, 6);
  EXPECT_EQ(StateOfGame::selectCol, c.colour);
  EXPECT_EQ(Marker()->parent(), ButtonNumber(6)->gameObject());
  EXPECT_EQ(bar_->myScelection->color(), c.marker);
  EXPECT_EQ(ButtonNumber(6)->textId->color(), c.number);
}

INSTANTIATE_TEST_SUITE_P(Shades, PaletteShadeTest,
                         ::testing::Values(ShadeCase{"navy", kNavy, kMarkerOnDark, Color::White()},
                                           ShadeCase{"lemon", kLemon, kMarkerOnLight, Color::Black()},
                                           // Pure green is light (0.587) though pure red (0.299) is dark.
                                           ShadeCase{"green", {0, 1, 0, 1}, kMarkerOnLight, Color::Black()},
                                           ShadeCase{"red", {1, 0, 0, 1}, kMarkerOnDark, Color::White()}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second press does not toggle the selection off.
TEST_F(PaletteTest, PressingTheSelectedButtonAgainKeepsTheSelection) {
  Load(Colours(7), Layout(1080, 7, 1), 2);
  Click(CentreOf(ButtonNumber(2)->gameObject()));
  EXPECT_EQ(StateOfGame::selectId, 2);
  EXPECT_EQ(Marker()->parent(), ButtonNumber(2)->gameObject());
}

TEST_F(PaletteTest, AResetKeepsTheMarkerForTheNextPicture) {
  Load(Colours(7), Layout(1080, 7, 1), 3);
  // The token expires when the marker is destroyed, which can be tested without touching an object
  // that may be gone.
  const std::weak_ptr<void> markerLife = Marker()->LifeToken();

  bar_->ResetVariables();
  // The frame lets pending destruction finish. The marker was a child of button 3, so it survives
  // only by being moved to the bar before the pages go.
  Frame();
  EXPECT_TRUE(Pages().empty());
  ASSERT_FALSE(markerLife.expired());
  EXPECT_EQ(Marker()->parent(), bar_->gameObject());

  // Eight colours need two pages where the first picture had one, and number 2 differs from the
  // old selection, so nothing can pass on leftovers.
  std::vector<Color> next{{0.9f, 0.9f, 0.9f, 1}, {0.1f, 0.5f, 0.2f, 1}, {0.3f, 0.3f, 0.3f, 1}, {1, 0, 1, 1},
                          {0, 0, 1, 1},          {1, 1, 0, 1},          {0, 1, 1, 1},          {0.5f, 0, 0, 1}};
  Load(next, Layout(1080, 7, 2), 2);
  EXPECT_EQ(Pages().size(), 2u);
  ASSERT_FALSE(markerLife.expired());
  EXPECT_TRUE(Marker()->activeSelf());
  EXPECT_EQ(Marker()->parent(), ButtonNumber(2)->gameObject());
  EXPECT_EQ(StateOfGame::selectCol, next[1]);
}

}  // namespace
}  // namespace controls_test
