/*
 * Feeds mouse and touch input through the event system and checks what the UI makes of it: button
 * presses and clicks, bubbling to parent handlers, and which objects a point hits. Input helpers
 * queue or deliver raw events at pixel positions, frames let them take effect, and the results
 * show in click counters, EventLog entries or lists of object names. One canvas unit is half a
 * pixel and the canvas centre is (270, 480), so a 400 unit box covers x 170 to 370 and y 380 to
 * 580. The touch fixture reuses the button fixture in mobile mode, where each finger is a pointer
 * of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "test_ui_harness.h"

namespace ui_test {
namespace {

// Records every pointer event an object receives, in order.
class EventLog : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
 public:
  std::vector<std::string> events;
  std::vector<int> pointerIds;
  void OnPointerDown(PointerEventData& d) override { Add("down", d); }
  void OnPointerUp(PointerEventData& d) override { Add("up", d); }
  void OnPointerClick(PointerEventData& d) override { Add("click", d); }
  void OnPointerEnter(PointerEventData& d) override { Add("enter", d); }
  void OnPointerExit(PointerEventData& d) override { Add("exit", d); }

 private:
  // The two lists grow together, so pointerIds[i] belongs to events[i].
  void Add(const char* what, const PointerEventData& d) {
    events.push_back(what);
    pointerIds.push_back(d.pointerId);
  }
};

class ButtonTest : public UiTest {
 protected:
  // The flag goes on to UiTest, so a derived fixture can get the same button on a touch device.
  explicit ButtonTest(bool mobile = false) : UiTest(mobile) {
    button_ = UiBuilder::AddButton(root(), "Play", UiLayout::Centered({300, 120}), "Play", Color::Hex(0x3366FF), {});
    button_->onClick.AddListener([this] { ++clicks_; });
    Frame();  // Start picks the target graphic
  }
  Vec2 centre() const { return CentreOf(button_->gameObject()); }

  Button* button_ = nullptr;
  int clicks_ = 0;
};

TEST_F(ButtonTest, TapClicksOnceAndShowsPressFeedback) {
  auto* image = button_->gameObject()->GetComponent<Image>();
  MouseDown(centre());
  EXPECT_TRUE(button_->pressed());
  EXPECT_EQ(image->tint(), button_->pressedColor);
  // The tint changes with the press itself, but the scale is animated and needs some frames to
  // reach 0.95.
  Frame(10);
  EXPECT_NEAR(button_->transform().localScale.x, 0.95f, 1e-4f);
  EXPECT_EQ(clicks_, 0);

  MouseUp(centre());
  EXPECT_EQ(clicks_, 1);
  Frame(10);
  EXPECT_NEAR(button_->transform().localScale.x, 1.f, 1e-4f);
  EXPECT_NE(image->tint(), button_->pressedColor);
  // Checked again after the extra frames, so a late second click would be caught too.
  EXPECT_EQ(clicks_, 1);
}

TEST_F(ButtonTest, PressInsideReleaseOutsideDoesNotClick) {
  MouseDown(centre());
  // The button covers 150 × 60 pixels around the centre, x 195 to 345 and y 450 to 510, so (10,
  // 10) is well outside.
  MouseMove({10, 10});
  MouseUp({10, 10});
  EXPECT_EQ(clicks_, 0);
  EXPECT_FALSE(button_->pressed());
}

TEST_F(ButtonTest, NotInteractableIgnoresTapsAndLooksDimmed) {
  auto* image = button_->gameObject()->GetComponent<Image>();
  button_->SetInteractable(false);
  // No frame is run in between: SetInteractable() updates the tint at once, unlike a change to a
  // group, which the group test checks after a Frame().
  EXPECT_EQ(image->tint(), button_->disabledColor);
  Click(centre());
  EXPECT_EQ(clicks_, 0);
  EXPECT_NEAR(button_->transform().localScale.x, 1.f, 1e-4f);

  button_->SetInteractable(true);
  Click(centre());
  EXPECT_EQ(clicks_, 1);
}

TEST_F(ButtonTest, CanvasGroupCanTurnInteractionOffForASubtree) {
  auto* group = root()->AddComponent<CanvasGroup>();
  // The group sits on the root, not on the button, so the button has to take the state of its
  // ancestors into account.
  group->interactable = false;
  Frame();
  EXPECT_EQ(button_->gameObject()->GetComponent<Image>()->tint(), button_->disabledColor);
  Click(centre());
  EXPECT_EQ(clicks_, 0);
}

TEST_F(ButtonTest, HiddenOrDestroyedMidPressDoesNotClick) {
  MouseDown(centre());
  button_->gameObject()->SetActive(false);
  MouseUp(centre());
  EXPECT_EQ(clicks_, 0);
  button_->gameObject()->SetActive(true);
  // Hiding the button in mid-press must also drop the press scale, or it would come back shrunk.
  EXPECT_NEAR(button_->transform().localScale.x, 1.f, 1e-4f);

  // Taken before Destroy(), because centre() reads the button. From there on button_ must not be
  // used.
  const Vec2 at = centre();
  MouseDown(at);
  GameObject::Destroy(button_->gameObject());
  Frame();
  MouseUp(at);  // nothing left to receive it
  EXPECT_EQ(clicks_, 0);
}

TEST_F(ButtonTest, AListenerCanRemoveItselfWhileTheClickRuns) {
  int once = 0;
  int id = 0;
  // id is captured by reference because AddListener() returns it only after the lambda has been
  // made; by the time of a click it holds the real value.
  id = button_->onClick.AddListener([&] {
    ++once;
    button_->onClick.RemoveListener(id);
  });
  Click(centre());
  Click(centre());
  EXPECT_EQ(once, 1);
  // The fixture's own listener must run on both clicks, so the removal in mid-call may neither
  // skip it nor end the round early.
  EXPECT_EQ(clicks_, 2);
}

TEST_F(UiTest, PressBubblesToTheFirstHandlerAndClickCountsDoubleTaps) {
  auto* card = UiBuilder::AddImage(root(), "Card", UiLayout::Centered({400, 400}), Color::White());
  auto* log = card->gameObject()->AddComponent<EventLog>();
  auto* icon = UiBuilder::AddImage(card->gameObject(), "Icon", UiLayout::Centered({100, 100}), Color::Black());
  const Vec2 p = CentreOf(icon->gameObject());
  // Hovering first puts "enter" ahead of the press. The icon has no handler, so the events end up
  // at the card's log.
  MouseMove(p);
  Click(p);
  EXPECT_EQ(log->events, (std::vector<std::string>{"enter", "down", "up", "click"}));
  EXPECT_EQ(EventSystem::current()->pointer(PointerEventData::kMouseId)->clickCount, 1);
  Click(p);
  EXPECT_EQ(EventSystem::current()->pointer(PointerEventData::kMouseId)->clickCount, 2);
  // The pause breaks the series, so the next click counts from 1 again instead of reaching 3.
  eng_.RunFor(0.5);
  Click(p);
  EXPECT_EQ(EventSystem::current()->pointer(PointerEventData::kMouseId)->clickCount, 1);

  // Moving from the icon to its parent's bare area keeps the card entered.
  log->events.clear();
  // The card reaches 100 pixels from its centre and the icon 25, so an offset of 90 is on the card
  // but off the icon.
  MouseMove(CentreOf(card->gameObject()) + Vec2{90, 90});
  EXPECT_TRUE(log->events.empty());
  MouseMove({5, 5});
  EXPECT_EQ(log->events, (std::vector<std::string>{"exit"}));
}

class RaycastTest : public UiTest {
 protected:
  Image* Box(GameObject* parent, const char* name, Vec2 size = {400, 400}) {
    return UiBuilder::AddImage(parent, name, UiLayout::Centered(size), Color::White());
  }
  // Gives the names in hit order, topmost first, so a test can compare the whole stack and not
  // just the winner.
  std::vector<std::string> NamesAt(Vec2 p) {
    std::vector<std::string> names;
    for (GameObject* o : EventSystem::RaycastAll(p)) names.push_back(o->name());
    return names;
  }
  Vec2 middle() const { return {270, 480}; }
};

TEST_F(RaycastTest, TopmostFirstBySiblingOrderAndCanvasOrder) {
  Image* back = Box(root(), "Back");
  Box(back->gameObject(), "BackChild", {200, 200});
  Box(root(), "Front");
  // This is the reverse of the draw order: later siblings lie above earlier ones, and a child
  // above its parent.
  EXPECT_EQ(NamesAt(middle()), (std::vector<std::string>{"Front", "BackChild", "Back"}));

  // Back moves to the top together with its child, since a subtree keeps its place as a whole.
  back->gameObject()->SetAsLastSibling();
  EXPECT_EQ(NamesAt(middle()), (std::vector<std::string>{"BackChild", "Back", "Front"}));

  Canvas* popup = UiBuilder::CreateCanvas("Popup", 10);
  Box(popup->gameObject(), "Dialog");
  Canvas* underlay = UiBuilder::CreateCanvas("Underlay", -5);
  Box(underlay->gameObject(), "Backdrop");
  EXPECT_EQ(NamesAt(middle()), (std::vector<std::string>{"Dialog", "BackChild", "Back", "Front", "Backdrop"}));
}

TEST_F(RaycastTest, SkipsWhatCannotBeHit) {
  Image* a = Box(root(), "NotATarget");
  a->raycastTarget = false;
  Image* hidden = Box(root(), "Inactive");
  hidden->gameObject()->SetActive(false);
  Image* disabled = Box(root(), "Disabled");
  disabled->SetEnabled(false);
  Image* passThrough = Box(root(), "PassThrough");
  Box(passThrough->gameObject(), "PassThroughChild");
  // The setting covers the whole subtree, so PassThroughChild is skipped although it has no group
  // of its own.
  passThrough->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Image* transparentButHit = Box(root(), "Clear");
  // Hits ignore the colour, so a fully transparent image can serve as an invisible tap area.
  transparentButHit->SetColor(Color::Clear());
  EXPECT_EQ(NamesAt(middle()), (std::vector<std::string>{"Clear"}));
  EXPECT_TRUE(NamesAt({1, 1}).empty());
}

TEST_F(RaycastTest, MasksClipHitsToTheirRect) {
  Image* viewport = Box(root(), "Viewport", {200, 200});
  viewport->gameObject()->AddComponent<RectMask2D>();
  Image* big = Box(viewport->gameObject(), "Big", {1000, 1000});
  const Vec2 inside = middle();
  // The mask covers x 220 to 320 and Big x 20 to 520, so x = 370 is inside Big alone.
  const Vec2 outsideMask = middle() + Vec2{100, 0};  // 200 units right: inside Big, outside the mask
  EXPECT_EQ(NamesAt(inside), (std::vector<std::string>{"Big", "Viewport"}));
  EXPECT_TRUE(NamesAt(outsideMask).empty());
  // Away from the masked parent the same point hits Big, which shows that the mask and not the
  // size kept it out.
  big->gameObject()->SetParent(root());
  EXPECT_EQ(NamesAt(outsideMask), (std::vector<std::string>{"Big"}));
}

class TouchButtonTest : public ButtonTest {
 protected:
  TouchButtonTest() : ButtonTest(true) {}
  // Only queues the event; a Frame() has to follow before its effect can be checked.
  void Touch(RawInputEvent::Type type, Vec2 p, int finger) { Queue(type, p, finger); }
};

TEST_F(TouchButtonTest, FingersDriveTheSameEvents) {
  auto* log = button_->gameObject()->AddComponent<EventLog>();
  Touch(RawInputEvent::Type::TouchDown, centre(), 3);
  Frame();
  EXPECT_TRUE(button_->pressed());
  Touch(RawInputEvent::Type::TouchUp, centre(), 3);
  Frame();
  EXPECT_EQ(clicks_, 1);
  // A finger cannot hover, so "enter" comes with the touch itself, and "exit" follows the click
  // because the pointer goes away when the finger lifts.
  EXPECT_EQ(log->events, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
  EXPECT_EQ(log->pointerIds, (std::vector<int>{3, 3, 3, 3, 3}));
  EXPECT_EQ(EventSystem::current()->pointer(3), nullptr);  // gone with the finger
}

TEST_F(TouchButtonTest, TwoFingersAreTwoPointers) {
  Button* other =
      UiBuilder::AddButton(root(), "Other", UiLayout::Centered({300, 120}, {0, -400}), "", Color::White(), {});
  int otherClicks = 0;
  other->onClick.AddListener([&] { ++otherClicks; });
  Frame();
  const Vec2 otherCentre = CentreOf(other->gameObject());

  Touch(RawInputEvent::Type::TouchDown, centre(), 0);
  // Both touches arrive in the same frame, so each press must be kept per finger or one would
  // replace the other.
  Touch(RawInputEvent::Type::TouchDown, otherCentre, 1);
  Frame();
  EXPECT_TRUE(button_->pressed());
  EXPECT_TRUE(other->pressed());
  // The second finger lifts first, and away from its button: only the first clicks.
  Touch(RawInputEvent::Type::TouchMove, {5, 5}, 1);
  Frame();
  Touch(RawInputEvent::Type::TouchUp, {5, 5}, 1);
  Frame();
  // Lifting finger 1 must not end the press that finger 0 still holds.
  EXPECT_TRUE(button_->pressed());
  Touch(RawInputEvent::Type::TouchUp, centre(), 0);
  Frame();
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(otherClicks, 0);
}

}  // namespace
}  // namespace ui_test
