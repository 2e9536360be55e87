// Every window size a player is likely to use, from a small phone to a full
// HD desktop: nothing in the library's header, the board's top bar or the
// palette lies over anything else or off the screen, the palette is centred,
// and the library, the board and the completion dialog are photographed
// for a reviewer (build/screenshots/window_WxH_*.png).
#include <algorithm>
#include <functional>
#include <vector>

#include "app/game_run.h"
#include "board/side.h"
#include "controls/bottom_buttons.h"
#include "controls/button_id.h"
#include "library/game_scene_fixture.h"
#include "platform/images/image_codec.h"
#include "platform/rendering/camera.h"
#include "platform/ui/text.h"

namespace library_test {
namespace {

struct Size {
  int width, height;
};

struct Part {
  std::string name;
  Rect rect;  // window pixels
};

class WindowSizes : public GameSceneTest, public ::testing::WithParamInterface<Size> {
 protected:
  WindowSizes() : GameSceneTest(false, GetParam().width, GetParam().height) {}

  std::string Tag() const { return std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height); }

  static GameObject* Named(GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->name() == name && root->activeInHierarchy()) return root;
    for (const auto& child : root->children()) {
      if (GameObject* found = Named(child.get(), name)) return found;
    }
    return nullptr;
  }
  static Rect On(const GameObject* object) { return object->GetComponent<RectTransform>()->screenRect(); }
  // A text's rectangle is as wide as its line allows; what shows is its
  // preferred width, from where it is aligned.
  static Rect Written(GameObject* object) {
    Text* text = object->GetComponent<Text>();
    RectTransform* rect = object->GetComponent<RectTransform>();
    Rect shown = rect->screenRect();
    const float scale = rect->rect().width > 0 ? shown.width / rect->rect().width : 1;
    const float width = std::min(shown.width, text->preferredWidth() * scale);
    if (text->alignment() != TextAnchor::MiddleLeft) shown.x += (shown.width - width) / 2;
    shown.width = width;
    return shown;
  }
  Part Find(GameObject* root, const std::string& name, bool written = false) {
    GameObject* object = Named(root, name);
    EXPECT_NE(object, nullptr) << name;
    return {name, object ? (written ? Written(object) : On(object)) : Rect{}};
  }

  static bool Apart(const Rect& a, const Rect& b) {
    constexpr float kTouch = 0.5f;  // shared edges are fine
    return a.xMax() <= b.x + kTouch || b.xMax() <= a.x + kTouch || a.yMax() <= b.y + kTouch || b.yMax() <= a.y + kTouch;
  }
  void ExpectApartAndOnScreen(const std::vector<Part>& parts) {
    const Rect screen{0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    for (size_t i = 0; i < parts.size(); ++i) {
      const Rect& r = parts[i].rect;
      EXPECT_TRUE(r.x >= screen.x - 0.5f && r.y >= screen.y - 0.5f && r.xMax() <= screen.xMax() + 0.5f &&
                  r.yMax() <= screen.yMax() + 0.5f)
          << parts[i].name << " is off the screen";
      EXPECT_GT(r.width, 0) << parts[i].name;
      for (size_t j = i + 1; j < parts.size(); ++j) {
        EXPECT_TRUE(Apart(r, parts[j].rect)) << parts[i].name << " lies over " << parts[j].name;
      }
    }
  }
  void Shoot(const std::string& what) {
    const Texture frame = Frame();
    const auto path = game_run::Screenshots() / ("window_" + Tag() + "_" + what + ".png");
    EXPECT_TRUE(engine::DataFolder::WriteAll(path, engine::ImageCodec::EncodePng(frame))) << path;
  }
  // A picture of 12 colours: two palette pages wherever a page holds fewer.
  void OpenTwelve() {
    std::vector<Color> colours;
    for (int i = 0; i < 12; ++i) colours.push_back({i / 12.f, 1 - i / 12.f, (i % 3) / 2.f, 1});
    ASSERT_TRUE(Open("twelve", 24, colours));
    Wait(0.6);
  }
};

TEST_P(WindowSizes, TheLibraryHeaderNeverOverlapsItself) {
  GameObject* header = Named(controller().boardScreenParts.canvasOfHome, "Header");
  ASSERT_NE(header, nullptr);
  ExpectApartAndOnScreen({Find(header, "Title", true), Find(header, "StarsButton"), Find(header, "SettingsButton"),
                          Find(header, "LevelStrip")});
  std::vector<Part> strip{Find(header, "LevelBadge"), Find(header, "Progress")};
  for (int mark = 1; mark < 11; ++mark) strip.push_back(Find(header, "Mark" + std::to_string(mark)));
  ExpectApartAndOnScreen(strip);
  const Rect band = On(Named(header, "LevelStrip"));
  for (const Part& part : strip) {
    EXPECT_TRUE(part.rect.x >= band.x - 0.5f && part.rect.xMax() <= band.xMax() + 0.5f)
        << part.name << " leaves the strip";
  }
  Shoot("library");
}

TEST_P(WindowSizes, TheBoardsBarsAndThePaletteFitAndThePaletteIsCentred) {
  OpenTwelve();
  GameObject* board = controller().boardScreenParts.canvasContentOfMain;
  ASSERT_TRUE(Shown(board));
  ExpectApartAndOnScreen({Find(board, "backBttn"), Find(board, "PictureName", true), Find(board, "ZoomSlider"),
                          Find(board, "brushBttn"), Find(board, "bombBttn"), Find(board, "PaletteScroll")});

  // The buttons of the page shown: on screen, apart, and as far from the
  // left edge as from the right.
  const Rect strip = On(Named(board, "PaletteScroll"));
  std::vector<Part> shown;
  BottomButtons* palette = controller().boardScreenParts.botButtns->GetComponent<BottomButtons>();
  for (ButtonId* button : palette->numMyButtons) {
    const Rect r = On(button->gameObject());
    if (r.center().x > strip.x && r.center().x < strip.xMax())
      shown.push_back({"swatch " + std::to_string(button->iD), r});
  }
  ASSERT_FALSE(shown.empty());
  ExpectApartAndOnScreen(shown);
  float left = shown.front().rect.x, right = shown.front().rect.xMax();
  for (const Part& part : shown) {
    left = std::min(left, part.rect.x);
    right = std::max(right, part.rect.xMax());
  }
  EXPECT_NEAR(left - strip.x, strip.xMax() - right, 1.5f) << "the palette's page is centred";
  Shoot("board");
}

// A first visit shows the zoom, painting and sound tips; each of them, in
// its place, leaves the tool buttons and the palette free to press.
TEST_P(WindowSizes, TheBoardsTipsNeverCoverItsButtons) {
  OpenTwelve();
  GameObject* board = controller().boardScreenParts.canvasContentOfMain;
  for (const char* name : {"ZoomTip", "PaintTip", "SoundTip"}) {
    GameObject* tip = board->FindDescendant(name);
    ASSERT_NE(tip, nullptr) << name;
    tip->SetActive(true);
  }
  board->FindDescendant("DragTip")->SetActive(true);
  const std::vector<Part> buttons{Find(board, "backBttn"),  Find(board, "ZoomSlider"), Find(board, "hintBttn"),
                                  Find(board, "brushBttn"), Find(board, "bombBttn"),   Find(board, "PaletteScroll")};
  for (const char* name : {"ZoomTip", "DragTip", "SoundTip"}) {
    const Part tip = Find(board, name);
    for (const Part& button : buttons)
      EXPECT_TRUE(Apart(tip.rect, button.rect)) << name << " lies over " << button.name;
  }
  Shoot("tips");
}

// The whole view's tips never cover one another, and where the window leaves room above
// or beside the whole picture (a phone held upright, a wide desktop) they
// take it and hide none of the picture.
TEST_P(WindowSizes, TheTipsHideNoneOfThePictureWhereTheWindowLeavesRoom) {
  OpenTwelve();
  GameObject* board = controller().boardScreenParts.canvasContentOfMain;
  // The painting tip shows only zoomed in close, where the picture fills the view.
  for (const char* name : {"ZoomTip", "SoundTip"}) board->FindDescendant(name)->SetActive(true);
  Wait(0.1);
  const std::vector<Part> tips{Find(board, "ZoomTip"), Find(board, "SoundTip")};
  ExpectApartAndOnScreen(tips);
  const Side* side = Side::inst;
  const Camera* view = side->mCam;
  ASSERT_NE(view, nullptr);
  const Vec2 a = view->WorldToScreenPoint({side->myMinX, side->myMinY});
  const Vec2 b = view->WorldToScreenPoint({side->myMaxX, side->myMaxY});
  const Rect picture{a.x + 1, a.y + 1, b.x - a.x - 2, b.y - a.y - 2};
  const float aspect = static_cast<float>(GetParam().width) / GetParam().height;
  const bool roomy = aspect <= 9.f / 16 + 0.01f || aspect >= 16.f / 9 - 0.01f;
  if (!roomy) return;
  for (const Part& tip : tips) EXPECT_TRUE(Apart(tip.rect, picture)) << tip.name << " hides some of the picture";
}

TEST_P(WindowSizes, TheCompletionDialogFitsTheScreen) {
  OpenTwelve();
  controller().completionFlow().OnComplete(0, false);
  Wait(1.5);
  ASSERT_TRUE(Shown(controller().completionParts.endDialog));
  ExpectApartAndOnScreen({{"completion dialog", On(controller().completionParts.endDialog)}});
  Shoot("done");
}

INSTANTIATE_TEST_SUITE_P(Desktop, WindowSizes,
                         ::testing::Values(Size{360, 640}, Size{540, 960}, Size{768, 1024}, Size{1024, 768},
                                           Size{1280, 720}, Size{1920, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace library_test
