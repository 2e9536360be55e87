// The library and its panels on a desktop: a resized window lays the grids
// out again and keeps the player's place, Escape closes the topmost dialog
// (never the one that must be answered) and leaves a picture, the keys'
// panel opens on ? and F1, and pictures read by their titles.
#include "app/help_panel.h"
#include "app/library_tile.h"
#include "app/photo_picker_screen.h"
#include "app/picture_opener.h"
#include "board/side.h"
#include "controls/bottom_buttons.h"
#include "controls/button_id.h"
#include "controls/hint_button.h"
#include "controls/snap_scroll_rect.h"
#include "library/game_scene_fixture.h"
#include "library/library_item.h"
#include "platform/device/gallery_picker.h"
#include "platform/device/share_sheet.h"
#include "platform/rendering/camera.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "services/picture_titles.h"
#include "services/shown.h"
#include "services/toast.h"

namespace library_test {
namespace {

// Acts as a desktop player does: keys go through the engine's input queue and window changes
// through Screen, followed by a few frames so that their effects are in place when the helper
// returns.
class DesktopLibrary : public GameSceneTest {
 protected:
  void Key(engine::Key key) {
    eng_.input().Queue(RawInputEvent{.type = RawInputEvent::Type::KeyDown, .key = key});
    eng_.RunFrames(2);
  }
  GameObject* Named(const std::string& name) const { return Find(eng_.roots(), name); }
  static GameObject* Find(const std::vector<std::unique_ptr<GameObject>>& roots, const std::string& name) {
    // Depth first: a root and all its descendants are searched before the next root, and the first
    // match wins. With names used many times, such as tiles, this gives the earliest one.
    for (const auto& root : roots) {
      if (root->name() == name) return root.get();
      if (GameObject* found = root->FindDescendant(name)) return found;
    }
    return nullptr;
  }
  void Resize(int width, int height) {
    Screen::SetSize(width, height);
    eng_.RunFrames(3);
  }
};

TEST_F(DesktopLibrary, AResizedWindowKeepsTheTopRowsFirstTileAtTheTop) {
  ScrollRect* list =
      controller().catalogueParts.contentLayout->gameObject()->parent()->parent()->GetComponent<ScrollRect>();
  ASSERT_NE(list, nullptr);
  GridLayoutGroup* grid = controller().catalogueParts.contentLayout;
  ASSERT_EQ(grid->constraintCount, 3);
  const auto pitch = [&] { return grid->cellSize.y + grid->spacing.y; };
  // Scrolled so that the fourth row (tiles 9, 10, 11) is the top one.
  list->content->anchoredPosition.y = grid->padding.top + 3 * pitch();

  Resize(1280, 720);
  EXPECT_EQ(grid->constraintCount, 5);
  EXPECT_NEAR(list->content->anchoredPosition.y, grid->padding.top + 1 * pitch(), 0.5f) << "tile 9 is in row 1 now";

  Resize(540, 960);
  EXPECT_EQ(grid->constraintCount, 3);
  EXPECT_NEAR(list->content->anchoredPosition.y, grid->padding.top + 1 * pitch(), 0.5f)
      << "row 1 began with tile 5: that row is kept";
  EXPECT_EQ(controller().footerParts.myJobGridLayout->constraintCount, 3) << "the works follow too";
}

TEST_F(DesktopLibrary, EscapeClosesTheTopDialogButNeverTheOneThatMustBeAnswered) {
  ASSERT_TRUE(Shown(controller().startPolicePanel));
  Key(engine::Key::Escape);
  EXPECT_TRUE(Shown(controller().startPolicePanel)) << "the privacy acceptance must be answered";
  controller().AcceptPolice();

  GameObject* settings = Named("SettingsPanel");
  ASSERT_NE(settings, nullptr);
  TapOn(Named("SettingsButton"));
  ASSERT_TRUE(Shown(settings));
  Key(engine::Key::Help);
  GameObject* help = Named("HelpPanel");
  ASSERT_TRUE(Shown(help));
  Key(engine::Key::Escape);
  EXPECT_FALSE(Shown(help)) << "the topmost first";
  EXPECT_TRUE(Shown(settings));
  Key(engine::Key::Escape);
  EXPECT_FALSE(Shown(settings));
  Key(engine::Key::Escape);  // nothing open: the library stays
  EXPECT_TRUE(Shown(controller().boardScreenParts.canvasOfHome));
}

// The keys panel names the hint key and what reaches colours past 9, and
// every row stays on its one line.
TEST_F(DesktopLibrary, TheKeysPanelListsTheHintAndTheKeysPastNineEachOnOneLine) {
  controller().AcceptPolice();
  Key(engine::Key::Help);
  GameObject* help = Named("HelpPanel");
  ASSERT_TRUE(Shown(help));
  Wait(0.1);
  std::string all;
  for (size_t row = 0; row < HelpPanel::Keys().size(); ++row) {
    for (const std::string name : {"Key", "Action"}) {
      Text* text = Named(name + std::to_string(row))->GetComponent<Text>();
      all += text->text() + "\n";
      EXPECT_LE(text->preferredWidth(), text->rectTransform()->rect().width) << text->text();
    }
  }
  EXPECT_NE(all.find("H\nHint"), std::string::npos) << all;
  EXPECT_NE(all.find("past 9"), std::string::npos) << all;
}

// The advertising identifier's line is for support, not for the player: the
// smallest text of the settings card, at its foot under the Done button.
TEST_F(DesktopLibrary, TheDiagnosticLineIsTheSmallestTextAtTheFootOfTheSettings) {
  controller().AcceptPolice();
  TapOn(Named("SettingsButton"));
  Wait(0.2);
  GameObject* settings = Named("SettingsPanel");
  ASSERT_TRUE(Shown(settings));
  Text* info = controller().Infolog;
  ASSERT_NE(info, nullptr);
  EXPECT_NE(info->text().find("advertisingId"), std::string::npos);
  auto bottom = [](const GameObject* o) { return o->GetComponent<RectTransform>()->GetWorldCorners()[0].y; };
  auto top = [](const GameObject* o) { return o->GetComponent<RectTransform>()->GetWorldCorners()[1].y; };
  GameObject* done = Named("Close");
  const GameObject* card = info->gameObject()->parent();
  EXPECT_LE(top(info->gameObject()), bottom(done)) << "under the Done button";
  EXPECT_GE(bottom(info->gameObject()), bottom(card)) << "inside the card";
  std::vector<Text*> texts;
  card->GetComponentsInChildren(texts);
  for (Text* text : texts) {
    if (text == info) continue;
    EXPECT_GT(text->fontSize(), info->fontSize()) << text->text();
  }
}

// A message longer than the bar (a path with no space to break at, a
// sentence) wraps inside it, and the bar holds every line within the window.
TEST_F(DesktopLibrary, ALongToastWrapsAndItsBarHoldsEveryLineInsideTheWindow) {
  controller().AcceptPolice();
  Toast* toast = Toast::instance;
  ASSERT_NE(toast, nullptr);
  const std::string messages[] = {
      "Saved",
      "Timelapse saved to /home/player/Pictures/Tessera/a-picture-with-a-long-name-timelapse-2.png; the folder opens",
      "Saved to /a/very/long/folder/name/without/any/space/to/break/at/whatsoever/in/it/ever/fox.png"};
  for (const std::string& message : messages) {
    toast->ShowMessage(message, 1);
    Wait(0.3);
    Text* text = toast->messageTransform->gameObject()->GetComponent<Text>();
    ASSERT_EQ(text->text(), message);
    const Rect bar = toast->backgroundTransform->rect(), room = toast->messageTransform->rect();
    const auto corners = toast->backgroundTransform->GetWorldCorners();
    const float canvasWidth = 1080;  // the 540-pixel-wide window
    EXPECT_GE(corners[0].x, 0) << message;
    EXPECT_LE(corners[2].x, canvasWidth) << message;
    EXPECT_LE(std::min(text->preferredWidth(), room.width), bar.width) << message;
    EXPECT_LE(text->preferredHeight(), bar.height) << message << ": every line inside the bar";
    Wait(2.2);
  }
}

// Every badge holds its text on one line inside its pill, whatever its
// length: the hint's count past 1000, the tools' countdowns, a challenge's
// limit; and the challenge's limit sits under its picture, not over it.
TEST_F(DesktopLibrary, EveryBadgeHoldsItsTextOnOneLineAtEveryLength) {
  controller().AcceptPolice();
  ASSERT_TRUE(Open("badges", 8, {{1, 0, 0, 1}, {0, 0, 1, 1}}));
  Wait(0.5);
  Named("hintCountBadge")->parent()->GetComponent<HintButton>()->SetEnabled(false);  // the test writes the count
  // A tile the size of the library's cells, on the screen shown.
  GameObject* tile = controller().catalogueParts.tileTemplate(controller().boardScreenParts.canvasContentOfMain);
  tile->GetComponent<RectTransform>()->sizeDelta = {controller().sizeofCll, controller().sizeofCll};
  auto* item = tile->GetComponent<LibraryItem>();
  item->itemName = "limits";
  item->isItChalenge = true;
  item->InterfaceUpdate();
  tile->SetActive(true);  // shown whatever the challenge page's order says
  struct Badge {
    GameObject* pill;
    Text* text;
  };
  const Badge badges[] = {{Named("hintCountBadge"), Named("hintCount")->GetComponent<Text>()},
                          {Named("brushTimerTxtBadge"), Named("brushTimerTxt")->GetComponent<Text>()},
                          {tile->FindDescendant("Limit"), tile->FindDescendant("Seconds")->GetComponent<Text>()}};
  const std::string texts[] = {"1", "9", "20", "45s", "99", "100", "999", "1000", "3600s", "9999", "10000", "123456"};
  for (const Badge& badge : badges) {
    ASSERT_TRUE(badge.pill && badge.text);
    badge.pill->SetActive(true);
    badge.text->gameObject()->SetActive(true);
    for (const std::string& text : texts) {
      badge.text->SetText(text);
      eng_.RunFrame();
      const Rect pill = badge.pill->GetComponent<RectTransform>()->rect();
      EXPECT_LE(badge.text->preferredWidth() + 16, pill.width) << badge.pill->name() << ": " << text;
      EXPECT_LE(badge.text->preferredHeight(), pill.height) << badge.pill->name() << ": " << text << " on one line";
    }
  }
  const Rect limit = tile->FindDescendant("Limit")->GetComponent<RectTransform>()->screenRect();
  const Rect picture = tile->FindDescendant("Picture")->GetComponent<RectTransform>()->screenRect();
  EXPECT_LE(limit.yMax(), picture.y) << "the limit under the picture";
}

// What a board screen looks like: where each palette button sits, the
// whole view's size, the camera's size and place.
struct BoardLayout {
  std::vector<Rect> buttons;
  float whole = 0, size = 0;
  Vec3 at;
};

// A resize with a picture open gives the screen that opening the picture
// at the new size gives, for each pair of sizes of the table; the zoom the
// player chose keeps its place between the whole view and the closest.
TEST_F(DesktopLibrary, AResizeLaysTheBoardOutAsOpeningAtThatSizeWould) {
  controller().AcceptPolice();
  const auto layout = [&] {
    BoardLayout out;
    for (ButtonId* button : controller().boardScreenParts.botButtns->GetComponent<BottomButtons>()->numMyButtons)
      out.buttons.push_back(button->gameObject()->GetComponent<RectTransform>()->screenRect());
    const Side* side = Side::inst;
    out.whole = side->maxMyOrthographicScale;
    out.size = side->mCam->orthographicSize;
    out.at = side->mCam->transform().position();
    return out;
  };
  const auto expectSame = [](const BoardLayout& resized, const BoardLayout& opened, const std::string& tag) {
    ASSERT_EQ(resized.buttons.size(), opened.buttons.size()) << tag;
    for (size_t i = 0; i < opened.buttons.size(); ++i) {
      EXPECT_NEAR(resized.buttons[i].x, opened.buttons[i].x, 1) << tag << ", button " << i + 1;
      EXPECT_NEAR(resized.buttons[i].y, opened.buttons[i].y, 1) << tag << ", button " << i + 1;
      EXPECT_NEAR(resized.buttons[i].width, opened.buttons[i].width, 1) << tag << ", button " << i + 1;
    }
    EXPECT_NEAR(resized.whole, opened.whole, 1e-3f) << tag;
    EXPECT_NEAR(resized.size, opened.size, 1e-3f) << tag;
    EXPECT_NEAR(resized.at.x, opened.at.x, 1e-3f) << tag;
    EXPECT_NEAR(resized.at.y, opened.at.y, 1e-3f) << tag;
  };
  const std::vector<Color> colours{{1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}, {1, 1, 0, 1}};
  struct Change {
    int fromW, fromH, toW, toH;
  } changes[] = {{540, 960, 1600, 900}, {1600, 900, 540, 960}, {540, 960, 480, 640}, {480, 640, 1600, 900}};
  for (const Change& c : changes) {
    const std::string tag = std::to_string(c.fromW) + "x" + std::to_string(c.fromH) + " to " + std::to_string(c.toW) +
                            "x" + std::to_string(c.toH);
    Resize(c.fromW, c.fromH);
    ASSERT_TRUE(Open("resized", 16, colours));
    Wait(0.5);
    Resize(c.toW, c.toH);
    Wait(0.5);
    const BoardLayout resized = layout();
    std::vector<ButtonId*> built;
    controller().boardScreenParts.botButtns->GetComponentsInChildren(built);
    EXPECT_EQ(built.size(), colours.size()) << tag << ": the bar built once, for the new width";
    controller().OnMainBackClick();
    Wait(0.5);
    ASSERT_TRUE(Open("resized", 16, colours));
    Wait(0.5);
    expectSame(resized, layout(), tag);
    // Zoomed halfway in with the slider, the zoom keeps its share of the range.
    Side* side = Side::inst;
    side->mySlider->SetValue(0.5f);
    Wait(0.5);
    Resize(c.fromW, c.fromH);
    Wait(0.5);
    EXPECT_NEAR(side->mCam->orthographicSize, side->SizeAtZoom(0.5f), 1e-3f) << tag;
    controller().OnMainBackClick();
    Wait(0.5);
  }
}

// A resize keeps the palette on the colours the player was looking at: the
// page that holds the selected colour when that is the page shown, else the
// page that holds the first colour of the page shown. Pages hold 7 colours
// on a phone's width and 12 on 1600 x 900.
TEST_F(DesktopLibrary, AResizeKeepsThePaletteOnThePageOfTheColoursShown) {
  controller().AcceptPolice();
  std::vector<Color> colours;
  for (int i = 0; i < 40; ++i) colours.push_back({i / 40.f, 1 - i / 40.f, (i % 5) / 5.f, 1});
  struct Case {
    int fromW, fromH, toW, toH;
    int selected;  // the colour number pressed
    int shown;     // the page turned to, or -1: the selected colour's
    int expectPage;
    int expectInView;  // a colour number whose button shows afterwards
  } cases[] = {
      {540, 960, 1600, 900, 30, -1, 2, 30},  // 30 on page 4 of 7 a page, page 2 of 12
      {1600, 900, 540, 960, 40, -1, 5, 40},  // the last colour, on the last page either way
      {540, 960, 480, 640, 10, -1, 1, 10},   // the same width in canvas units
      {540, 960, 1600, 900, 1, 3, 1, 22},    // page 3 (22 to 28) shown, the selection on page 0
      {1600, 900, 480, 640, 1, 2, 3, 25},    // page 2 (25 to 36) shown
  };
  for (const Case& c : cases) {
    const std::string tag = std::to_string(c.fromW) + "x" + std::to_string(c.fromH) + " to " + std::to_string(c.toW) +
                            "x" + std::to_string(c.toH) + ", colour " + std::to_string(c.selected);
    Resize(c.fromW, c.fromH);
    ASSERT_TRUE(Open("paged", 16, colours));
    Wait(0.5);
    BottomButtons* bar = controller().boardScreenParts.botButtns->GetComponent<BottomButtons>();
    ASSERT_EQ(bar->numMyButtons.size(), colours.size());
    bar->numMyButtons[c.selected - 1]->OnClick();
    const int perPage = c.fromW > c.fromH ? 12 : 7;
    bar->myScrollView->SetPage(c.shown >= 0 ? c.shown : (c.selected - 1) / perPage);
    Wait(0.5);
    Resize(c.toW, c.toH);
    Wait(0.5);
    ASSERT_EQ(bar->numMyButtons.size(), colours.size()) << tag;
    EXPECT_EQ(bar->myScrollView->index, c.expectPage) << tag;
    EXPECT_EQ(StateOfGame::selectId, c.selected) << tag << ": the selection kept";
    const Rect strip = bar->myScrollView->gameObject()->GetComponent<RectTransform>()->screenRect();
    const Rect button =
        bar->numMyButtons[c.expectInView - 1]->gameObject()->GetComponent<RectTransform>()->screenRect();
    EXPECT_GE(button.x, strip.x - 1) << tag << ": colour " << c.expectInView << " in view";
    EXPECT_LE(button.xMax(), strip.xMax() + 1) << tag << ": colour " << c.expectInView << " in view";
    controller().OnMainBackClick();
    Wait(0.5);
  }
}

// Where the window leaves no room beside the picture, a tip takes the place
// that hides the fewest of its cells: a picture's empty parts (here its top
// rows, or its left half) hide nothing, though the picture's square is there.
TEST_F(DesktopLibrary, TheZoomTipSitsOverThePicturesEmptyPart) {
  controller().AcceptPolice();
  Resize(480, 640);
  struct Case {
    const char* name;
    bool (*empty)(int x, int y);  // cells of a 20-cell picture left out, y from the top
  } cases[] = {
      {"top rows empty", [](int, int y) { return y < 2; }},
      {"left half empty", [](int x, int) { return x < 10; }},
  };
  for (const Case& c : cases) {
    constexpr int kSide = 20;
    auto colour = std::make_shared<Texture>(kSide, kSide), grey = std::make_shared<Texture>(kSide, kSide);
    for (int x = 0; x < kSide; ++x) {
      for (int y = 0; y < kSide; ++y) {
        const bool none = c.empty(x, kSide - 1 - y);
        colour->SetPixel(x, y, none ? Color{0, 0, 0, 0} : Color{0.8f, 0.3f, 0.1f, 1});
        grey->SetPixel(x, y, none ? Color{0, 0, 0, 0} : Color{0.4f, 0.4f, 0.4f, 1});
      }
    }
    ASSERT_TRUE(controller().OpenPicture(std::string("tipped ") + c.name, colour, grey, nullptr));
    Wait(0.5);
    GameObject* tip = Named("ZoomTip");
    ASSERT_TRUE(Shown(tip)) << c.name;
    const Rect there = tip->GetComponent<RectTransform>()->screenRect();
    int hidden = 0;
    for (float x = there.x; x < there.xMax(); x += 4) {
      for (float y = there.y; y < there.yMax(); y += 4)
        hidden += Side::inst->TabAt(Side::inst->mCam->ScreenToWorldPoint({x, y})) != nullptr;
    }
    EXPECT_EQ(hidden, 0) << c.name << ": the tip at " << there.x << ", " << there.y;
    controller().OnMainBackClick();
    Wait(0.5);
  }
}

TEST_F(DesktopLibrary, EscapeBacksOutOfThePhotoPickerThenTheCreator) {
  controller().AcceptPolice();
  PhotoPickerScreen* picker = nullptr;
  for (const auto& root : eng_.roots()) {
    if (!picker) picker = root->GetComponentInChildren<PhotoPickerScreen>(true);
  }
  ASSERT_NE(picker, nullptr);
  controller().OnTabClick(3);  // the creations
  Wait(0.5);
  Shown::Set(controller().footerParts.makeScreen, true);
  std::string picked = "none";
  GalleryPicker::Request([&](const std::string& path) { picked = path; });
  ASSERT_TRUE(Shown(picker->gameObject()));
  Key(engine::Key::Escape);
  EXPECT_FALSE(Shown(picker->gameObject())) << "the picker on top goes first";
  EXPECT_EQ(picked, "") << "as its back button: no photo";
  EXPECT_TRUE(Shown(controller().footerParts.makeScreen));
  Key(engine::Key::Escape);
  EXPECT_FALSE(Shown(controller().footerParts.makeScreen)) << "then the creator, as its back button does";
  Key(engine::Key::Escape);  // nothing open: the library stays
  EXPECT_TRUE(Shown(controller().boardScreenParts.canvasOfHome));
}

TEST_F(DesktopLibrary, EscapeLeavesThePictureAsTheBackButtonDoesButTheBackKeyDoesNot) {
  controller().AcceptPolice();
  ASSERT_TRUE(Open("stripes", 8, {{1, 0, 0, 1}, {0, 0, 1, 1}}));
  Wait(0.5);
  ASSERT_TRUE(Shown(controller().boardScreenParts.canvasContentOfMain));
  Key(engine::Key::Back);  // the phone's back key does not leave a picture
  EXPECT_TRUE(Shown(controller().boardScreenParts.canvasContentOfMain));
  Key(engine::Key::Escape);
  EXPECT_FALSE(Shown(controller().boardScreenParts.canvasContentOfMain));
  EXPECT_TRUE(Shown(controller().boardScreenParts.canvasOfHome));
  EXPECT_EQ(PlayerPrefs::GetString("item_status_stripes"), "") << "nothing painted, nothing written";
}

TEST_F(DesktopLibrary, EscapeOnAChallengeAsksFirstAndEscapeAgainStays) {
  controller().AcceptPolice();
  LibraryItem* tile =
      LibraryTile::Make(controller().footerParts.myJobGridLayout->gameObject())->GetComponent<LibraryItem>();
  tile->itemName = "race";
  tile->colorImage = Picture(8, {{1, 0, 0, 1}, {0, 0, 1, 1}});
  tile->grayImage = Picture(8, {{1, 0, 0, 1}, {0, 0, 1, 1}}, true);
  eng_.RunFrames(2);
  tile->isItChalenge = true;
  controller().OnLibraryItemClicked(tile);
  Wait(0.5);
  ASSERT_TRUE(Shown(controller().boardScreenParts.canvasContentOfMain));
  controller().ReplayGame();  // Start: from now on a try runs
  Wait(0.5);
  Key(engine::Key::Escape);
  EXPECT_TRUE(Shown(controller().boardScreenParts.wanttoLeaveImagePanel)) << "giving a challenge up is asked first";
  EXPECT_TRUE(Shown(controller().boardScreenParts.canvasContentOfMain));
  Key(engine::Key::Escape);  // the phone's back on a question: the answer "stay"
  EXPECT_FALSE(Shown(controller().boardScreenParts.wanttoLeaveImagePanel));
  EXPECT_TRUE(Shown(controller().boardScreenParts.canvasContentOfMain));
}

TEST_F(DesktopLibrary, WorksTilesCarryTheTitleAndLibraryTilesDoNot) {
  controller().AcceptPolice();
  PlayerPrefs::SetString("mywork_items", "ferriswheel");
  controller().OnTabClick(1);  // the works shown, made from the list
  eng_.RunFrames(2);
  GameObject* works = controller().footerParts.myJobGridLayout->gameObject()->FindDescendant("LibraryItem");
  ASSERT_NE(works, nullptr);
  GameObject* band = works->FindChild("Caption");
  ASSERT_NE(band, nullptr);
  EXPECT_TRUE(band->activeSelf());
  EXPECT_EQ(band->FindChild("Title")->GetComponent<Text>()->text(), "Ferris wheel");

  controller().OnTabClick(0);
  eng_.RunFrames(2);
  GameObject* page = controller().catalogueParts.contentLayout->gameObject()->FindDescendant("LibraryItem");
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->FindChild("Caption")->activeSelf()) << "the library's pages show pictures only";
}

TEST_F(DesktopLibrary, APictureReadsByItsTitle) {
  controller().AcceptPolice();
  ASSERT_TRUE(PictureOpener::Open("ferriswheel", controller()));
  Wait(0.5);
  GameObject* name = Named("PictureName");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->GetComponent<Text>()->text(), "Ferris wheel");
  EXPECT_EQ(PictureTitles::For("fox"), "Fox");
  // Without a title of its own the underscore becomes a space and the first letter a capital.
  EXPECT_EQ(PictureTitles::For("red_fox"), "Red fox") << "no title: the name made readable";
}

TEST_F(DesktopLibrary, ASharedPictureIsKeptInPicturesAndTheToastSaysWhere) {
  controller().AcceptPolice();
  const auto pictures = folder_ / "Pictures";
  std::filesystem::create_directories(pictures);
  ShareSheet::KeepCopiesIn(pictures);
  ASSERT_TRUE(Open("stripes", 8, {{1, 0, 0, 1}, {0, 0, 1, 1}}));
  Wait(0.5);
  controller().completionFlow().OnComplete(0, false);
  Wait(1.5);
  controller().ShareCompleteGame();
  Wait(1.5);
  controller().ShareCompleteGame();
  Wait(1.5);
  ShareSheet::KeepCopiesIn(std::nullopt);
  ASSERT_EQ(ShareSheet::requests().size(), 2u);
  EXPECT_EQ(ShareSheet::requests()[0].savedTo, (pictures / "Tessera" / "stripes.png").string());
  EXPECT_EQ(ShareSheet::requests()[1].savedTo, (pictures / "Tessera" / "stripes-2.png").string());
  EXPECT_TRUE(std::filesystem::exists(DataFolder::PathFor("screenshot.png"))) << "the share image stays as it was";
  EXPECT_EQ(DataFolder::ReadAll(pictures / "Tessera" / "stripes-2.png"),
            DataFolder::ReadAll(DataFolder::PathFor("screenshot.png")))
      << "the Pictures copy is the very image shared";
  Text* message = Toast::instance->messageTransform->gameObject()->GetComponent<Text>();
  ASSERT_NE(message, nullptr);
  EXPECT_NE(message->text().find("Saved to "), std::string::npos) << message->text();
  EXPECT_NE(message->text().find("stripes"), std::string::npos) << message->text();
}

}  // namespace
}  // namespace library_test
