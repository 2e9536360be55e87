/*
 * Checks the grid of finished works and the grid of the player's own creations against the name
 * lists stored in the preferences. A test writes names joined by "|" under "mywork_items" or
 * "mycreate_items", presses the footer tab, and compares the cells the grid then holds. The store
 * is read again at each press, so a list has to be written before its click. The last test leaves
 * the grids aside and follows the creator button to the gallery picker and back.
 */
#include <gtest/gtest.h>

#include "library/screens_fixture.h"
#include "platform/device/gallery_picker.h"
#include "support/data_log_capture.h"

namespace screens_test {
namespace {

using Cells = std::vector<std::string>;

class WorksAndCreations : public ScreensTest {
 protected:
  WorksAndCreations() {
    AddWorksAndCreations();
    MainController& mc = controller();
    // The three lists run in parallel: "owl" is index 1, so its pictures are the second colored
    // and the second uncolored sprite. Keep them in the same order and of the same length.
    mc.catalogueParts.builtInNames = {"fox", "owl"};
    mc.catalogueParts.coloredSprites = {Plain(4, {1, 0.5f, 0, 1}), Plain(4, {0.5f, 0.3f, 0.1f, 1})};
    mc.catalogueParts.noColoredSprites = {Plain(4, {0.6f, 0.6f, 0.6f, 1}), Plain(4, {0.3f, 0.3f, 0.3f, 1})};
    Frames();
  }
  // Counts all children of the grid, fillers included: in a creations grid index 0 would be the
  // "makeButton" cell, not a creation.
  LibraryItem* Tile(GridLayoutGroup* grid, size_t index) {
    return grid->gameObject()->child(index)->GetComponent<LibraryItem>();
  }
};

// One controller rebuilds the grid for each stored list in turn, so every
// case also shows that the tiles of the case before are gone.
TEST_F(WorksAndCreations, WorksGridHoldsOneTilePerStoredNameAndNeverASingleCell) {
  struct Case {
    const char* stored;
    Cells cells;
    bool noJobs;
  };
  // Empty pieces between bars make no tile, so "|owl|" is one name, and one "Empty" cell brings
  // the row to two. An empty list gets no filler at all.
  const Case cases[] = {
      {"fox|heron", {"fox", "heron"}, false},  {"heron", {"heron", "Empty"}, false}, {"", {}, true},
      {"fox||heron", {"fox", "heron"}, false}, {"|owl|", {"owl", "Empty"}, false},
  };
  MainController& mc = controller();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("stored \"") + c.stored + "\"");
    PlayerPrefs::SetString("mywork_items", c.stored);
    mc.footerTabs().OnMyJobClick();
    EXPECT_EQ(CellsOf(mc.footerParts.myJobGridLayout), c.cells);
    EXPECT_EQ(Shown(mc.footerParts.noJobs), c.noJobs);
  }
  // An absent key is a different input from the stored "" of the third case.
  PlayerPrefs::DeleteKey("mywork_items");
  mc.footerTabs().OnMyJobClick();
  EXPECT_TRUE(CellsOf(mc.footerParts.myJobGridLayout).empty()) << "a missing list is an empty one";
  EXPECT_TRUE(Shown(mc.footerParts.noJobs));
}

TEST_F(WorksAndCreations, AStoredNameThatCannotBeAFileNameIsLoggedAndSkipped) {
  struct Case {
    const char* key;
    const char* stored;
    GridLayoutGroup* grid;
    Cells cells;
  };
  MainController& mc = controller();
  const Case cases[] = {
      {"mywork_items", "../../prefs.db|fox", mc.footerParts.myJobGridLayout, {"fox", "Empty"}},
      {"mywork_items", "../x", mc.footerParts.myJobGridLayout, {}},
      {"mycreate_items", "c1|/etc/passwd", mc.footerParts.createTabGridLayout, {"makeButton", "c1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    PlayerPrefs::SetString(c.key, c.stored);
    // A fresh capture for each case, so one line means this case's bad name was logged once, with
    // both tabs opened.
    tests::LogCapture log;
    mc.footerTabs().OnMyJobClick();
    mc.footerTabs().OnMakeTabClick();
    EXPECT_EQ(CellsOf(c.grid), c.cells);
    EXPECT_EQ(log.lines().size(), 1u) << log.text();
    // Without this the third case would meet "../x" again and log two lines.
    PlayerPrefs::DeleteKey(c.key);
  }
  EXPECT_TRUE(Shown(mc.footerParts.noJobs)) << "a list of unusable names is an empty one";
}

TEST_F(WorksAndCreations, BuiltInWorksShowTheirImagesAtOnceOthersWaitForTheCache) {
  PlayerPrefs::SetString("mywork_items", "owl|heron");
  MainController& mc = controller();
  mc.footerTabs().OnMyJobClick();
  LibraryItem* owl = Tile(mc.footerParts.myJobGridLayout, 0);
  // No frame runs between the click and these checks, and the very same sprite objects are
  // expected.
  EXPECT_EQ(owl->colorImage, mc.catalogueParts.coloredSprites[1]);
  EXPECT_EQ(owl->grayImage, mc.catalogueParts.noColoredSprites[1]);
  EXPECT_EQ(owl->gameObject()->transform().localScale.x, 1);
  LibraryItem* heron = Tile(mc.footerParts.myJobGridLayout, 1);
  EXPECT_EQ(heron->colorImage, nullptr) << "no cache files: a tile without images";
  EXPECT_FALSE(heron->lItem.has_value());
  // No stand of the tiles' making is left behind.
  for (const auto& root : eng_.roots()) EXPECT_NE(root->name(), "Tile stand");
}

TEST_F(WorksAndCreations, CreationsGridKeepsTheCreatorCellAndAddsOneTilePerCreation) {
  struct Case {
    const char* stored;
    Cells cells;
  };
  // "makeButton" counts as a cell, so a single creation needs no "Empty" beside it. The repeated
  // "" shows the filler coming back after two creations.
  const Case cases[] = {
      {"", {"makeButton", "Empty"}},
      {"c1", {"makeButton", "c1"}},
      {"c1|c2", {"makeButton", "c1", "c2"}},
      {"", {"makeButton", "Empty"}},
  };
  MainController& mc = controller();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("stored \"") + c.stored + "\"");
    PlayerPrefs::SetString("mycreate_items", c.stored);
    // Opened first, so that finding it hidden afterwards proves the click closed it.
    mc.footerParts.makeScreen->SetActive(true);
    mc.footerTabs().OnMakeTabClick();
    EXPECT_EQ(CellsOf(mc.footerParts.createTabGridLayout), c.cells);
    EXPECT_TRUE(Shown(mc.footerParts.createListObjs));
    EXPECT_FALSE(Shown(mc.footerParts.makeScreen));
  }
}

TEST_F(WorksAndCreations, TheCreatorButtonAsksTheGalleryOnTheNextFrame) {
  controller().OnMakeButtonClick();
  EXPECT_FALSE(GalleryPicker::waiting());
  Frames(2);
  EXPECT_TRUE(GalleryPicker::waiting());
  GalleryPicker::Answer("");
  Frames(2);
  EXPECT_FALSE(GalleryPicker::waiting());

  MainController& mc = controller();
  // Both panels start opposite to what is expected, so the checks can pass only if the call
  // switches them.
  mc.footerParts.makeScreen->SetActive(true);
  mc.footerParts.createListObjs->SetActive(false);
  mc.OnBackFromCreateScreen();
  EXPECT_TRUE(Shown(mc.footerParts.createListObjs));
  EXPECT_FALSE(Shown(mc.footerParts.makeScreen));
}

}  // namespace
}  // namespace screens_test
