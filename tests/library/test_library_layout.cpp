// The library screen keeps its pages roomy whichever way the screen is held.
#include "library/game_scene_fixture.h"

namespace library_test {
namespace {

// The parameter of every test here: the scene is built at width by height, and the other two
// fields say what the body then expects of the header. headerHeight is compared with canvasRect
// values, so it doesn't scale with the pixel size.
struct Orientation {
  const char* name;
  int width, height;
  float headerHeight;  // canvas units
  bool stripInTitleRow;
};

class LibraryLayout : public GameSceneTest, public ::testing::WithParamInterface<Orientation> {
 protected:
  // GoogleTest sets the parameter before it constructs the fixture, so GetParam() may be read this
  // early.
  LibraryLayout() : GameSceneTest(false, GetParam().width, GetParam().height) {}
};

TEST_P(LibraryLayout, HeaderGivesThePagesTheRoomItCan) {
  const Orientation& o = GetParam();
  GameObject* screen = controller().boardScreenParts.canvasOfHome;
  const Rect header = screen->Find("Header")->GetComponent<RectTransform>()->canvasRect();
  const Rect strip = screen->Find("Header/LevelStrip")->GetComponent<RectTransform>()->canvasRect();
  const Rect title = screen->Find("Header/Title")->GetComponent<RectTransform>()->canvasRect();
  const Rect tabs = screen->Find("Tabs")->GetComponent<RectTransform>()->canvasRect();

  EXPECT_FLOAT_EQ(header.height, o.headerHeight);
  // y grows upwards: the top edge of the tabs has to meet the bottom edge of the header.
  EXPECT_FLOAT_EQ(tabs.yMax(), header.y) << "the pages start right under the header";
  // The strip sits beside the title or under it, never over it.
  if (o.stripInTitleRow) {
    // One unit of slack absorbs rounding in the layout.
    EXPECT_GE(strip.y, title.y - 1);
    EXPECT_LE(strip.yMax(), header.yMax());
  } else {
    EXPECT_LE(strip.yMax(), title.y + 1);
  }
  EXPECT_GE(strip.y, header.y);
}

// The name becomes the test's suffix, so it must be unique and hold just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Orientations, LibraryLayout,
                         ::testing::Values(Orientation{"Portrait", 540, 960, 330, false},
                                           Orientation{"Landscape", 960, 540, 160, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace library_test
