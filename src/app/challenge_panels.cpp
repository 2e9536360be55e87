/*
 * Builds three panels for a timed run on the board and hands their parts on. The start panel goes
 * to the controller, whose ReplayGame is called by both its Start button and the time-over card's
 * retry button. The texts and panels that change during a run are gathered in one Clock: the build
 * steps fill it, the caller keeps it, and Wire copies its pointers into the board once there is
 * one. The buttons keep a reference to the controller, so it has to outlive them.
 */
#include "app/challenge_panels.h"

#include "app/hidden_while.h"
#include "app/ui_kit.h"
#include "board/challenge_clock.h"
#include "board/side.h"
#include "library/main_controller.h"
#include "platform/scene/game_object.h"
#include "platform/storage/assets.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/shown.h"
#include "services/theme.h"

namespace theme = tessera::theme;
using namespace engine;

namespace {

constexpr float kPanelWidth = 860;
constexpr Vec2 kWideButton{760, theme::kButtonHeight};
constexpr float kButtonBottom = 56;
constexpr Vec2 kTimerPill{340, 140};
constexpr float kTimerIcon = 96;
constexpr float kTimerFont = 84;                           // about 4 mm on a phone: read at arm's length
constexpr float kBelowTopBar = theme::kHeaderHeight + 36;  // where the tips sit
constexpr Vec2 kTimeOverCard{1000, 480};
constexpr Vec2 kTimeOverButton{430, theme::kButtonHeight};

// A round tinted badge with an icon in it, at the top of a card.
void IconBadge(GameObject* card, float top, Color tint) {
  // A radius of 75 on a 150 square makes a full circle; another size needs a radius of half its
  // side.
  Image* badge = UiBuilder::AddImage(card, "IconBack", UiLayout::At({0.5f, 1}, {150, 150}, {0, top}),
                                     UiBuilder::RoundedRect(75), tint.WithAlpha(0.14f));
  badge->raycastTarget = false;
  UiKit::Icon(badge->gameObject(), "Icon", UiLayout::Centered({92, 92}), theme::kIconClock, tint);
}

void BuildStart(GameObject* parent, MainController& c, ChallengePanels::Clock& clock) {
  GameObject* card = UiKit::Dialog(parent, "chalengePanel", {kPanelWidth, 740});
  // The dialog helper returns the card, and the controller gets its parent, so showing or hiding
  // takes in what surrounds the card as well.
  c.boardScreenParts.chalengePanel = card->parent();
  IconBadge(card, -56, theme::kChallengeHighlighted);
  UiKit::Paragraph(card, "Title", 230, 90, "Challenge", theme::kFontHeading, theme::kTextPrimary, true);
  // Left blank, as is the failed text on the time-over card: the limit belongs to a run and is not
  // known while the screen is built.
  clock.timeToCompleteInfoTxt = UiKit::Paragraph(card, "timeToCompleteInfoTxt", 330, 70, "", theme::kFontBody,
                                                 theme::kChallengeHighlighted, true);
  UiKit::Paragraph(card, "Text", 410, 110, "The clock starts when you tap Start.", theme::kFontBody,
                   theme::kTextSecondary);
  UiKit::PillButton(card, "startChallengeBttn", UiLayout::At({0.5f, 0}, kWideButton, {0, kButtonBottom}), "Start",
                    theme::kIconClock, theme::kChallengeHighlighted, theme::kTextOnPrimary, [&c] { c.ReplayGame(); });
}

void BuildTimer(GameObject* parent, ChallengePanels::Clock& clock) {
  // Top left: over the band above the picture when held upright, beside
  // the picture when held sideways.
  Image* pill = UiBuilder::AddImage(parent, "timerPanel", UiLayout::At({0, 1}, kTimerPill, {32, -kBelowTopBar}),
                                    Assets::LoadSprite(theme::kPillImage, theme::kPillSlice),
                                    theme::kTextPrimary.WithAlpha(0.92f));
  // Scales the sprite's border to half the pill's height, 140 / 2 = 70, so the ends are full half
  // circles.
  pill->SetBorderScale(kTimerPill.y / (2 * theme::kPillSlice));
  pill->raycastTarget = false;  // the cells under it stay paintable
  GameObject* object = pill->gameObject();
  Image* icon = UiKit::Icon(object, "Clock", UiLayout::At({0, 0.5f}, {kTimerIcon, kTimerIcon}, {30, 0}),
                            theme::kIconClock, Color::White());
  icon->raycastTarget = false;
  // The left inset of 30 + 96 = 126 clears the icon and the right one is 30, which leaves 340 -
  // 156 = 184 units for the count.
  clock.timerTxt = UiKit::Label(object, "timerTxt", UiLayout::Stretch(30 + kTimerIcon, 0, 30, 0), "", kTimerFont,
                                ChallengeClock::kCalmColour, true);
  clock.timerTxt->raycastTarget = false;
  clock.timerPanel = Shown::Hidden(object);
}

void BuildTimeOver(GameObject* parent, MainController& c, ChallengePanels::Clock& clock) {
  GameObject* panel = UiBuilder::Child(parent, "timeIsOverPanel", UiLayout::Stretch())->gameObject();
  GameObject* card = UiKit::Card(panel, "Card", UiLayout::At({0.5f, 1}, kTimeOverCard, {0, -kBelowTopBar}));
  Image* badge = UiBuilder::AddImage(card, "IconBack", UiLayout::At({0, 1}, {120, 120}, {48, -48}),
                                     UiBuilder::RoundedRect(60), theme::kDanger.WithAlpha(0.14f));
  badge->raycastTarget = false;
  UiKit::Icon(badge->gameObject(), "Icon", UiLayout::Centered({76, 76}), theme::kIconClock, theme::kDanger);
  // The badge ends at 48 + 120 = 168, so the texts start at 192, 24 further on. Their width of
  // 1000 - 240 = 760 ends at 952, 48 short of the card's edge.
  Text* title = UiKit::Label(card, "Title", UiLayout::At({0, 1}, {kTimeOverCard.x - 240, 70}, {192, -52}),
                             "Time is up!", theme::kFontHeading, theme::kTextPrimary, true);
  title->SetAlignment(TextAnchor::MiddleLeft);
  clock.timeToCompleteInfoFailedTxt =
      UiKit::Label(card, "timeToCompleteInfoFailedTxt", UiLayout::At({0, 1}, {kTimeOverCard.x - 240, 60}, {192, -122}),
                   "", theme::kFontBody, theme::kTextSecondary);
  clock.timeToCompleteInfoFailedTxt->SetAlignment(TextAnchor::MiddleLeft);
  // Put away, the card leaves the whole picture to be finished as a plain one.
  GameObject* cardPanel = panel;
  // Closing only hides this panel and does not tell the controller; the other two buttons go
  // through it.
  UiKit::IconButton(card, "closeTimeOverBttn", UiLayout::At({1, 1}, {theme::kIconSize, theme::kIconSize}, {-40, -40}),
                    theme::kIconClose, theme::kSurfaceAlt, theme::kTextSecondary,
                    [cardPanel] { cardPanel->SetActive(false); });
  UiKit::Label(card, "Text", UiLayout::At({0.5f, 1}, {kTimeOverCard.x - 96, 60}, {0, -200}),
               "Try again, or leave the challenge for later.", theme::kFontCaption, theme::kTextSecondary);
  const float gap = 12;
  const Vec2 b = kTimeOverButton;
  // Each button is centred 430 / 2 + 12 = 227 from the middle, so 24 units part them and 58 remain
  // on either side of the card.
  UiKit::PillButton(card, "timeOverLeaveBttn", UiLayout::At({0.5f, 0}, b, {-b.x / 2 - gap, 48}), "Leave", {},
                    theme::kSurfaceAlt, theme::kTextPrimary, [&c] { c.SureToLeaveImage(); });
  UiKit::PillButton(card, "timeOverRestartBttn", UiLayout::At({0.5f, 0}, b, {b.x / 2 + gap, 48}), "Try again",
                    theme::kIconRestart, theme::kDanger, theme::kTextOnPrimary, [&c] { c.ReplayGame(); });
  clock.timeIsOverPanel = Shown::Hidden(panel);
}

}  // namespace

ChallengePanels::Clock ChallengePanels::Build(GameObject* parent, MainController& controller,
                                              std::vector<GameObject*> tips) {
  Clock clock;
  BuildTimer(parent, clock);
  // The component sits on the parent, not on the pill it follows, which starts hidden. It needs
  // timerPanel, so the timer must be built first.
  HiddenWhile* makeWay = parent->AddComponent<HiddenWhile>();
  makeWay->leader = clock.timerPanel;
  makeWay->hidden = std::move(tips);
  BuildTimeOver(parent, controller, clock);
  BuildStart(parent, controller, clock);
  return clock;
}

// Copies pointers only: the objects stay in the scene, and a Side made later has to be wired again
// from the same Clock.
void ChallengePanels::Wire(const Clock& clock, Side& side) {
  side.timerTxt = clock.timerTxt;
  side.timerPanel = clock.timerPanel;
  side.timeIsOverPanel = clock.timeIsOverPanel;
  side.timeToCompleteInfoTxt = clock.timeToCompleteInfoTxt;
  side.timeToCompleteInfoFailedTxt = clock.timeToCompleteInfoFailedTxt;
  // The count a run past the table's end starts from, until a run changes it.
  side.timer = ChallengeClock::kLongestTableLimit;
}
