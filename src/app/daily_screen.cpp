/*
 * Builds the daily view once, hidden: a scroll view whose content holds the card for today's
 * picture and, under it, the month title, a weekday row and a seven-column grid. The widgets that
 * change later are left in the controller's footerParts.daily, their texts still empty, for
 * whatever fills them to reach. No day cell is made here: the grid starts empty and DayCell is
 * handed over beside it as the function that makes one. Card and calendar share one set of
 * constants, so moving the first moves the second.
 */
#include "app/daily_screen.h"

#include <array>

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
#include "platform/ui/ui_builder.h"
#include "services/theme.h"

namespace theme = tessera::theme;
using namespace engine;
using Look = DailyParts::DayLook;

namespace {

constexpr float kTop = 20;
constexpr float kCardHeight = 560;
constexpr float kPictureSide = 500;
// 20 + 560 + 40 puts the calendar at 620, measured down from the content's top.
constexpr float kCalendarTop = kTop + kCardHeight + 40;
constexpr float kDayCell = 136;
constexpr float kDayGap = 8;
// Comes to 1674. Six rows are allowed for because a 31-day month that starts on a Saturday needs 5
// blanks + 31 days = 36 cells, one more than five weeks hold.
constexpr float kContentHeight = kCalendarTop + 80 + 50 + 6 * (kDayCell + kDayGap) + 60;

// Spans the parent's width between two margins, at a distance from its top. With left 570 and
// right 30 the centre moves 270 to the right and the width is the parent's less 600, which puts
// the left edge at 570. Heights count downwards, so the y position is negated.
UiLayout FromTop(float top, float height, float left = theme::kSpacingLarge, float right = theme::kSpacingLarge) {
  return UiLayout{.anchorMin = {0, 1},
                  .anchorMax = {1, 1},
                  .pivot = {0.5f, 1},
                  .position = {(left - right) / 2, -top},
                  .size = {-(left + right), height}};
}

Text* Line(GameObject* parent, const char* name, const UiLayout& layout, float size, Color color, bool bold) {
  Text* text = UiKit::Label(parent, name, layout, "", size, color, bold);
  text->SetAlignment(TextAnchor::MiddleLeft);
  return text;
}

void TodayCard(GameObject* content, MainController& c) {
  GameObject* card = UiKit::Card(content, "DailyCard", FromTop(kTop, kCardHeight));
  DailyParts& d = c.footerParts.daily;
  d.dailyToday = UiBuilder::Child(card, "DailyToday", UiLayout::At({0, 0.5f}, {kPictureSide, kPictureSide}, {30, 0}));
  // The text column starts at 570, clear of the picture holder's 500 units and its offset of 30.
  const float left = kPictureSide + 70;
  Text* kicker = Line(card, "Kicker", FromTop(50, 50, left, 30), theme::kFontSmall, theme::kPrimary, true);
  kicker->SetText("TODAY'S PICTURE");
  d.dailyTitle = Line(card, "DailyTitle", FromTop(100, 80, left, 30), theme::kFontHeading, theme::kTextPrimary, true);
  d.dailyProgress =
      Line(card, "DailyProgress", FromTop(180, 60, left, 30), theme::kFontBody, theme::kTextSecondary, false);
  d.dailyStreak = Line(card, "DailyStreak", FromTop(250, 110, left, 30), theme::kFontCaption, theme::kAccent, true);
  d.dailyStreak->SetWrap(true);
  // The button's callback keeps this pointer and asks for the daily part only when pressed, so the
  // controller must outlive the card.
  MainController* controller = &c;
  d.dailyPlayBttn = UiKit::PillButton(
      card, "dailyPlayBttn", UiLayout::At({1, 0}, {360, theme::kButtonHeight}, {-40, 40}), "Play", {}, theme::kPrimary,
      theme::kTextOnPrimary, [controller] { controller->footerTabs().daily().Play(); });
  // Stretches over the whole card, so it would overlap the picture and the texts if shown together
  // with them. The object is kept rather than the text because the wording is fixed and only its
  // visibility changes.
  d.dailyNone = UiKit::Label(card, "DailyNone", UiLayout::Stretch(40, 40, 40, 40),
                             "Every picture is finished. New ones arrive with the catalogue.", theme::kFontBody,
                             theme::kTextSecondary)
                    ->gameObject();
  d.dailyNone->SetActive(false);
}

// One day of the calendar: a rounded square with the day's number; an
// earlier day's picture fills it, today is ringed, days to come are pale.
RectTransform* DayCell(GameObject* calendar, int dayOfMonth, Look look) {
  GameObject* cell =
      UiBuilder::Child(calendar, "Day" + std::to_string(dayOfMonth), UiLayout::Centered({0, 0}))->gameObject();
  // The empty child still takes up a grid slot, which is what moves the first day to its weekday:
  // a month starting on a Wednesday needs two of these before it.
  if (look == Look::Blank) return nullptr;
  const Color fill = look == Look::Today    ? theme::kPrimary.WithAlpha(0.16f)
                     : look == Look::Later  ? theme::kSurface.WithAlpha(0.5f)
                     : look == Look::Missed ? theme::kSurfaceAlt
                                            : theme::kSurface;
  UiBuilder::AddImage(cell, "Back", UiLayout::Stretch(), UiBuilder::RoundedRect(static_cast<int>(theme::kRadiusSmall)),
                      fill)
      ->raycastTarget = false;
  // Sits between the back and the number in child order, so a picture covers the fill but not the
  // day's number. The inset of 4 leaves a rim of the fill visible.
  RectTransform* picture = UiBuilder::Child(cell, "Picture", UiLayout::Stretch(4, 4, 4, 4));
  const Color ink = look == Look::Later   ? theme::kDisabled
                    : look == Look::Today ? theme::kPrimary
                                          : theme::kTextSecondary;
  Text* number = UiKit::Label(cell, "Number", UiLayout::At({0, 1}, {60, 40}, {34, -24}), std::to_string(dayOfMonth),
                              theme::kFontSmall, ink, look == Look::Today);
  number->raycastTarget = false;
  // Null tells the caller that there is no picture to put in, even though the holder exists on the
  // other drawn cells too.
  return look == Look::Past ? picture : nullptr;
}

void Calendar(GameObject* content, MainController& c) {
  c.footerParts.daily.dailyMonth =
      Line(content, "DailyMonth", FromTop(kCalendarTop, 70), theme::kFontHeading, theme::kTextPrimary, true);
  constexpr std::array<const char*, 7> kWeekdays{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  // Seven cells and the six gaps between them: 952 + 48 = 1000.
  const float width = 7 * kDayCell + 6 * kDayGap;
  RectTransform* header =
      UiBuilder::Child(content, "Weekdays", UiLayout::At({0.5f, 1}, {width, 50}, {0, -kCalendarTop - 100}));
  // Uses the same step of 144 as the grid's columns, so Wed, at index 2, starts at 288 above the
  // third column.
  for (int i = 0; i < 7; ++i) {
    UiKit::Label(header->gameObject(), kWeekdays[i],
                 UiLayout::At({0, 0.5f}, {kDayCell, 50}, {i * (kDayCell + kDayGap), 0}), kWeekdays[i],
                 theme::kFontSmall, theme::kTextSecondary, true);
  }
  RectTransform* rect = UiBuilder::Child(
      content, "DailyCalendar", UiLayout::At({0.5f, 1}, {width, 6 * (kDayCell + kDayGap)}, {0, -kCalendarTop - 160}));
  GridLayoutGroup* grid = rect->gameObject()->AddComponent<GridLayoutGroup>();
  // Rows are weeks only while there are exactly seven columns, so the count is fixed rather than
  // derived from the width.
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 7;
  grid->cellSize = {kDayCell, kDayCell};
  grid->spacing = {kDayGap, kDayGap};
  c.footerParts.daily.dailyCalendar = grid;
  c.footerParts.daily.dailyDayCell = DayCell;
}

}  // namespace

GameObject* DailyScreen::Build(GameObject* parent, MainController& c) {
  GameObject* view = UiBuilder::Child(parent, "DailyView", UiLayout::Stretch())->gameObject();
  view->SetActive(false);
  ScrollRect* scroll = ScrollPage::View(view, "Scroll", 0);
  RectTransform* content = UiBuilder::Child(
      scroll->gameObject(), "Content",
      UiLayout{.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, kContentHeight}});
  // The content has to be named here: being a child of the scroll view does not by itself make it
  // the part that scrolls.
  scroll->content = content;
  TodayCard(content->gameObject(), c);
  Calendar(content->gameObject(), c);
  return view;
}
