/*
 * Checks how raw mouse and touch input turns into events on world cells and on the interface, in
 * which order, and what grid and trigger colliders report. The fixture builds a 100 x 100 pixel
 * screen, a camera, a grid of probe cells and a transparent interface image covering them. Tests
 * queue raw events, run a frame, and compare the shared list `events`, into which the probes
 * write. Queued input has no effect until a frame runs. Within a frame the cells hear of a press
 * or release before the interface does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/world_pointer.h"
#include "platform/loop/engine.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/grid_collider_2d.h"
#include "platform/rendering/camera.h"
#include "platform/rendering/screen.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_builder.h"

using namespace engine;

namespace {

// One list for world and interface probes together, since the order between the two is what the
// tests compare.
std::vector<std::string> events;

// Stands for a board cell: records the world pointer events it receives.
class CellProbe : public Component {
 public:
  void OnMouseDown() override { events.push_back(gameObject()->name() + ".down"); }
  void OnMouseOver() override { events.push_back(gameObject()->name() + ".over"); }
  void OnMouseUp() override { events.push_back(gameObject()->name() + ".up"); }
  void OnMouseUpAsButton() override { events.push_back(gameObject()->name() + ".click"); }
};

// Stands for the board's event surface: an interface element over the cells
// that sees the same press and release through the UI event system.
class SurfaceProbe : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  void OnPointerDown(PointerEventData&) override { events.push_back("ui.pointerDown"); }
  void OnPointerUp(PointerEventData&) override { events.push_back("ui.pointerUp"); }
};

// Writes bare words without an object name, so its entries can be told from the "cell" and "ui"
// ones in the same list.
class UpdateProbe : public Component {
 protected:
  void FixedUpdate() override { events.push_back("fixed"); }
  void Update() override { events.push_back("update"); }
};

class WorldPointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    events.clear();
    // With this size and the camera below, ten pixels make one world unit, so world = pixel / 10 -
    // 5. Pixel (35, 45) is world (-1.5, -0.5), which lies in cell (3, 4).
    Screen::SetSize(100, 100);
    GameObject* camObject = GameObject::Create("camera");
    camObject->tag = "MainCamera";
    Camera* cam = camObject->AddComponent<Camera>();
    cam->orthographicSize = 5;  // 10 world units over 100 pixels
    // A 10 x 10 grid of cells of 1 unit covering the view, cell (0, 0) bottom-left.
    GameObject* board = GameObject::Create("board");
    grid = board->AddComponent<GridCollider2D>();
    grid->Configure({-5, -5}, 1, 10, 10);
    for (int c = 0; c < 10; ++c) {
      for (int r = 0; r < 10; ++r) {
        // Column first, then row. Both stay below 10, so the two digits in a name cannot be
        // misread.
        GameObject* cell = GameObject::Create("cell" + std::to_string(c) + std::to_string(r), board);
        cell->AddComponent<CellProbe>();
        grid->SetCell(c, r, cell);
      }
    }
    EventSystem::Install();
    GameObject* canvas = UiBuilder::CreateCanvas("canvas")->gameObject();
    // Covers the whole canvas and is fully transparent, yet it still receives pointer events. It
    // also does not keep the cells below from getting theirs.
    Image* surface = UiBuilder::AddImage(canvas, "surface", UiLayout::Stretch(), Color::Clear());
    surface->gameObject()->AddComponent<SurfaceProbe>();
  }

  // Only queues the event, in screen pixels; nothing is delivered until the next RunFrame.
  void Mouse(RawInputEvent::Type type, float x, float y) {
    eng.input().Queue(RawInputEvent{.type = type, .id = 0, .position = {x, y}});
  }

  Engine eng{EngineOptions{.headless = true, .virtualClock = true}};
  // Filled in by SetUp and owned by the board object, so it is valid only while the engine lives.
  GridCollider2D* grid = nullptr;
};

TEST_F(WorldPointerTest, CellEventsComeBeforeTheUiPointerUpOfTheSameRelease) {
  Mouse(RawInputEvent::Type::MouseDown, 5, 5);  // pixel (5, 5) is cell (0, 0)
  // Queued together with the press on purpose: the input has to hold the release back for a frame
  // of its own, or a quick click would lose one of the two.
  Mouse(RawInputEvent::Type::MouseUp, 5, 5);
  eng.RunFrame();  // the press
  EXPECT_EQ(events, (std::vector<std::string>{"cell00.down", "cell00.over", "ui.pointerDown"}));
  events.clear();
  eng.RunFrame();  // the release, never in the same frame as its press
  EXPECT_EQ(events, (std::vector<std::string>{"cell00.up", "cell00.click", "cell00.over", "ui.pointerUp"}));
}

// The cell that was pressed gets the up event even though the pointer has moved away, but no
// click, since the release is over another cell. Hovering follows the pointer: pixel (95, 95) is
// cell (9, 9).
TEST_F(WorldPointerTest, ReleaseGoesToTheCellThePressBeganOn) {
  Mouse(RawInputEvent::Type::MouseDown, 5, 5);
  eng.RunFrame();
  ASSERT_EQ(events.back(), "ui.pointerDown");
  Mouse(RawInputEvent::Type::MouseMove, 95, 95);
  eng.RunFrame();
  events.clear();
  Mouse(RawInputEvent::Type::MouseUp, 95, 95);
  eng.RunFrame();
  EXPECT_EQ(events, (std::vector<std::string>{"cell00.up", "cell99.over", "ui.pointerUp"}));
}

// An inactive cell is skipped by the hit test, while the interface above it still hears the press.
// Pixel (36, 55) shows that the neighbour one row up, cell (3, 5), is still found.
TEST_F(WorldPointerTest, ASwitchedOffCellReceivesNothing) {
  grid->Cell(3, 4)->SetActive(false);
  Mouse(RawInputEvent::Type::MouseDown, 35, 45);
  eng.RunFrame();
  EXPECT_EQ(events, std::vector<std::string>{"ui.pointerDown"});
  EXPECT_EQ(WorldPointer::HitTest({35, 45}), nullptr);
  EXPECT_EQ(WorldPointer::HitTest({36, 55}), grid->Cell(3, 5));
}

// A grid of more distinct cell objects than it can name by a byte keeps
// every one, and switches back to names when cleared.
TEST_F(WorldPointerTest, AGridOfManyDistinctCellObjectsKeepsEveryOne) {
  GameObject* many = GameObject::Create("many");
  auto* wide = many->AddComponent<GridCollider2D>();
  // 20 x 20 gives 400 distinct objects, more than the 256 values of a byte.
  wide->Configure({0, 0}, 1, 20, 20);
  std::vector<GameObject*> cells;
  for (int c = 0; c < 20; ++c) {
    for (int r = 0; r < 20; ++r) {
      cells.push_back(GameObject::Create("c", many));
      wide->SetCell(c, r, cells.back());
    }
  }
  // Emptying one cell after the grid has grown must leave its neighbours alone.
  wide->SetCell(4, 4, nullptr);
  for (int c = 0; c < 20; ++c) {
    for (int r = 0; r < 20; ++r) {
      // The objects were pushed column by column, so cell (c, r) is at c * 20 + r; the emptied
      // cell (4, 4) is entry 84.
      EXPECT_EQ(wide->Cell(c, r), c == 4 && r == 4 ? nullptr : cells[static_cast<size_t>(c) * 20 + r]) << c << "," << r;
    }
  }
  wide->Clear();
  EXPECT_EQ(wide->Cell(0, 0), nullptr);
  // The grid can be filled again after Clear without another Configure. Looking at (2, 1) as well
  // would catch column and row being swapped.
  wide->SetCell(1, 2, many);
  EXPECT_EQ(wide->Cell(1, 2), many);
  EXPECT_EQ(wide->Cell(2, 1), nullptr);
}

// A mouse always has a position to hover at, but a lifted finger does not. Its last place, pixel
// (15, 15) in cell (1, 1), must not go on producing over events.
TEST_F(WorldPointerTest, AFingerThatIsNotTouchingHoversNothing) {
  eng.input().touchSimulatesMouse = true;
  eng.input().Queue(RawInputEvent{.type = RawInputEvent::Type::TouchDown, .id = 7, .position = {15, 15}});
  eng.RunFrame();
  EXPECT_EQ(events, (std::vector<std::string>{"cell11.down", "cell11.over", "ui.pointerDown"}));
  eng.input().Queue(RawInputEvent{.type = RawInputEvent::Type::TouchUp, .id = 7, .position = {15, 15}});
  // These frames use up the release and its own events, so the frame checked afterwards has no
  // input left.
  eng.RunFrames(2);
  events.clear();
  eng.RunFrame();
  EXPECT_TRUE(events.empty());
}

TEST_F(WorldPointerTest, FixedStepsRunBeforeUpdate) {
  GameObject::Create("probe")->AddComponent<UpdateProbe>();
  // The time passed is 0.0167, 0.0333 and 0.05 s. The steps at 0.02 and 0.04 s fall into the
  // second and third frame, and the first has none.
  eng.RunFrames(3);  // 0.05 s: two fixed steps
  // Drops entries that begin with "cell" or "ui", since the pointer can produce some of its own
  // and only the probe's order matters here.
  std::erase_if(events, [](const std::string& e) { return e.find("cell") == 0 || e.find("ui") == 0; });
  EXPECT_EQ(events, (std::vector<std::string>{"update", "fixed", "update", "fixed", "update"}));
}

// Touches are read by index and not by id: index 0 is the finger with id 1, index 1 the one with
// id 2. The order stays the same while both are down.
TEST(InputState, TouchesReportMovementSinceTheLastFrame) {
  Engine eng{EngineOptions{.headless = true, .virtualClock = true, .mobile = true}};
  InputState& in = eng.input();
  in.Queue({.type = RawInputEvent::Type::TouchDown, .id = 1, .position = {10, 10}});
  in.Queue({.type = RawInputEvent::Type::TouchDown, .id = 2, .position = {50, 10}});
  eng.RunFrame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));  // the first finger is the primary pointer
  in.Queue({.type = RawInputEvent::Type::TouchMove, .id = 2, .position = {60, 10}});
  in.Queue({.type = RawInputEvent::Type::TouchMove, .id = 2, .position = {70, 12}});
  eng.RunFrame();
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  // Two moves in one frame are summed up: from (50, 10) to (70, 12) is (20, 2), not just the last
  // move of (10, 2).
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, (Vec2{20, 2}));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  eng.RunFrame();
  // A finger that rests must report zero; a delta left over from the frame before would make a
  // drag run on.
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, (Vec2{0, 0}));
  in.Queue({.type = RawInputEvent::Type::TouchUp, .id = 1, .position = {10, 10}});
  eng.RunFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::touchCount(), 2);  // an ended touch is still seen in its last frame
  eng.RunFrame();
  EXPECT_EQ(Input::touchCount(), 1);
}

class TriggerProbe : public Component {
 public:
  // Keeps each report, repeats included, so that a cell reported twice can be noticed.
  std::vector<GameObject*> touched;
  void OnTriggerEnter2D(GameObject* other) override { touched.push_back(other); }
};

TEST_F(WorldPointerTest, ATriggerAreaReportsEachLiveCellItTouchesOnce) {
  grid->Cell(5, 5)->SetActive(false);
  GameObject* stamp = GameObject::Create("stamp");
  stamp->transform().localPosition = {0.5f, 0.5f, 0};  // centre of cell (5, 5)
  auto* area = stamp->AddComponent<CircleCollider2D>();
  area->isTrigger = true;
  // Cell (5, 5) spans 0 to 1 on both axes. From its centre the side neighbours begin 0.5 away,
  // inside the radius, while the diagonal ones begin at about 0.71, outside it.
  area->radius = 0.6f;
  auto* probe = stamp->AddComponent<TriggerProbe>();
  // Half a second holds many fixed steps, and the circle overlaps the same cells in each of them;
  // entering must still be reported only once.
  eng.RunFor(0.5);
  // The circle reaches the four neighbours of (5, 5); (5, 5) itself is off.
  std::vector<std::string> names;
  for (GameObject* o : probe->touched) names.push_back(o->name());
  // The order of the reports is not part of the check. Sorting keeps duplicates, so a repeated
  // cell would still fail the comparison.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"cell45", "cell54", "cell56", "cell65"}));
}

}  // namespace
