/*
 * Builds a palette bar on a headless engine with a virtual clock and gives tests the steps to
 * fill, press and inspect it. Load hands colours and a layout to the bar, which makes its pages
 * and buttons through the two factories set in the constructor. Presses travel as raw pointer
 * events through engine frames, and their outcome is read from the bar, the marker and the static
 * StateOfGame. Queued input waits for a frame, so Load and Click run their own.
 */
#pragma once
// A palette bar built in code like the board screen's: a snapping strip,
// a page template with a grid, a button template with swatch, number,
// check mark and "done" animation, and the selection marker.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "controls/bottom_buttons.h"
#include "controls/button_id.h"
#include "controls/snap_scroll_rect.h"
#include "platform/input/input.h"
#include "platform/loop/engine.h"
#include "platform/rendering/screen.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "services/state_of_game.h"

namespace controls_test {

using namespace engine;

// With the weights 0.299, 0.587 and 0.114 navy has a grey level of about 0.12 and lemon about
// 0.90, well to either side of the 0.5 threshold.
inline const Color kNavy{0.1f, 0.1f, 0.3f, 1};
inline const Color kLemon{1, 0.95f, 0.4f, 1};
inline const Color kMarkerOnLight{0.2f, 0.1f, 0.4f, 1};
inline const Color kMarkerOnDark{0.9f, 0.9f, 1, 1};

class PaletteTest : public ::testing::Test {
 protected:
  PaletteTest() : eng_(EngineOptions{.headless = true, .virtualClock = true}) {
    Screen::SetSize(540, 960);  // canvas 1080 × 1920, half a pixel per unit
    // The selection is static and would carry over from an earlier test in the same process.
    StateOfGame::Reset();
    EventSystem::Install();
    GameObject* canvas = UiBuilder::CreateCanvas("Canvas")->gameObject();
    RectTransform* barRect = UiBuilder::Child(canvas, "Bottom", UiLayout::At({0.5f, 0}, {1080, 200}));
    RectTransform* view = UiBuilder::Child(barRect->gameObject(), "Scroll", UiLayout::Centered({1080, 200}));
    scroll_ = view->gameObject()->AddComponent<SnapScrollRect>();
    scroll_->content = UiBuilder::Child(view->gameObject(), "Content", UiLayout::Centered({0, 0}));
    bar_ = barRect->gameObject()->AddComponent<BottomButtons>();
    bar_->myScrollView = scroll_;
    bar_->myGrid = [](GameObject* parent) {
      RectTransform* page = UiBuilder::Child(parent, "Page", UiLayout::Centered({100, 100}));
      page->gameObject()->AddComponent<GridLayoutGroup>();
      return page->gameObject();
    };
    bar_->myNumberButton = [this](GameObject* parent) { return MakeButton(parent); };
    bar_->myScelection =
        UiBuilder::AddImage(barRect->gameObject(), "Selection", UiLayout::Centered({10, 10}), Color::White());
    // The marker lies over the selected button, so it must not catch the pointer itself.
    bar_->myScelection->raycastTarget = false;
    // The names cross on purpose: the dark marker colour goes on light swatches, the light one on
    // dark swatches.
    bar_->selectionDarkColor = kMarkerOnLight;
    bar_->selectionLightColor = kMarkerOnDark;
  }

  GameObject* MakeButton(GameObject* parent) {
    Image* swatch = UiBuilder::AddImage(parent, "Number", UiLayout::Centered({100, 100}), Color::White());
    GameObject* object = swatch->gameObject();
    auto* id = object->AddComponent<ButtonId>();
    id->image = swatch;
    id->button = object->AddComponent<Button>();
    id->textId = UiBuilder::AddText(object, "Text", UiLayout::Stretch(), "");
    id->textId->raycastTarget = false;
    id->image_checked = UiBuilder::AddImage(object, "Check", UiLayout::Centered({64, 48}), Color::White());
    id->image_checked->gameObject()->SetActive(false);
    id->animator = object->AddComponent<Animator>();
    // The number is read through id when the trigger fires, since the bar assigns it only after
    // this factory has returned.
    id->animator->OnTrigger("done", [this, id] { ++doneAnimations_[id->iD]; });
    return object;
  }

  // Index 0 is navy, so odd numbers are navy and even ones lemon.
  static std::vector<Color> Colours(int count) {
    std::vector<Color> colours;
    for (int i = 0; i < count; ++i) colours.push_back(i % 2 ? kLemon : kNavy);
    return colours;
  }

  // The layout the board gives a palette of `colours` on a strip `width` wide.
  static BotInformation Layout(float width, int columns, int pages) {
    // The caller gives the page count; it is not derived from the colours. A width of 1080 with 7
    // columns makes cells of about 154.29 units.
    return {.botWidth = width, .botNumGrids = pages, .botColumn = columns, .botRow = 1, .botCellSize = width / columns};
  }

  // Numbers count from 1 and -1 selects none. Both fields are set before LoadButtons, which builds
  // the buttons from them.
  void Load(const std::vector<Color>& colours, const BotInformation& layout, int selected = -1,
            std::vector<int> complete = {}) {
    bar_->selectedNumber = selected;
    bar_->completeNumers = std::move(complete);
    bar_->LoadButtons(colours, layout);
    Frame();
  }

  std::vector<GameObject*> Pages() const {
    std::vector<GameObject*> pages;
    for (const auto& child : scroll_->content->gameObject()->children()) {
      // A destroyed page can still be listed as a child until its removal is carried out.
      if (!child->destroyPending()) pages.push_back(child.get());
    }
    return pages;
  }
  // Valid from 1 to the number of loaded colours; there is no range check.
  ButtonId* ButtonNumber(int number) const { return bar_->numMyButtons[number - 1]; }
  GameObject* Marker() const { return bar_->myScelection->gameObject(); }

  void Queue(RawInputEvent::Type type, Vec2 position) {
    eng_.input().Queue(RawInputEvent{.type = type, .id = 0, .position = position});
  }
  void Frame(int count = 1) { eng_.RunFrames(count); }
  void Click(Vec2 p) {
    Queue(RawInputEvent::Type::MouseDown, p);
    Frame();
    Queue(RawInputEvent::Type::MouseUp, p);
    Frame();
  }
  // In screen pixels, as pointer events are, not in the canvas units of canvasRect.
  static Vec2 CentreOf(const GameObject* object) {
    return object->GetComponent<RectTransform>()->screenRect().center();
  }

  Engine eng_;
  SnapScrollRect* scroll_ = nullptr;
  BottomButtons* bar_ = nullptr;
  std::map<int, int> doneAnimations_;  // by colour number
};

}  // namespace controls_test
